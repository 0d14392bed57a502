/*
 * Draws one dot per page and fills the one of the shown page. A category change in the shop leads
 * to Refresh, which adds missing dots, shows as many as there are pages and has Place lay them
 * out; a page change in the swiper just moves the fill. The subscriptions start once the view
 * models are ready and end in DisposeManaged.
 */
#include "game/shop/ScrollRectDots.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/environment/VibrationsScript.h"
#include "game/shop/Shop.h"

#include <memory>

namespace OrvanePackages::Meta::Shop {

using engine::ui::RectTransform;

void ScrollRectDots::OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) {
    shop = WaitViewModel<Shop>(retailer);
}

void ScrollRectDots::OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer&,
                                      OrvanePackages::Tech::Structure::IViewModel& viewModel) {
    // Other classes of view model are ignored, and so is a further Shop once one is held.
    if (shop || !dynamic_cast<Shop*>(&viewModel)) return;
    shop = static_cast<Shop*>(&viewModel);
    ArrivedViewModel(viewModel);
}

void ScrollRectDots::OnViewModelsReady() {
    if (!shop) return;
    shop->categoryChanged.Add(this, [this](Category*, Category*) { Refresh(); });
    if (scrollRect)
        scrollRect->OnPageChanged.Add(this, [this](int32_t page) { OnPageChanged(page); });
    // A category opened before the subscription was not heard here, so draw the current state
    // once.
    Refresh();
}

void ScrollRectDots::DisposeManaged() {
    // The handlers capture this, so they must be gone before the view is.
    if (shop) shop->categoryChanged.Remove(this);
    if (scrollRect) scrollRect->OnPageChanged.Remove(this);
    shop = nullptr;
}

void ScrollRectDots::Refresh() {
    // Closing the shop sets the category to null; the dots then stay as they were.
    if (!shop || !shop->category) return;
    const int32_t n = static_cast<int32_t>(shop->Pages.size());
    gameObject().SetActive(n > 1);
    if (scrollRect)
        scrollRect->movementType =
            n < 2 ? engine::ui::MovementType::Clamped : engine::ui::MovementType::Elastic;
    // Dots are added but not destroyed: after 5 pages, a tab with 3 keeps 5 dots and the loop
    // below hides the last 2.
    while (static_cast<int32_t>(gameObjects.size()) < n) {
        const size_t index = gameObjects.size();
        auto rect = std::make_unique<RectTransform>();
        engine::GameObject& dot = engine::GameObject::Create("dot " + std::to_string(index),
                                                             std::move(rect), &transform());
        dot.transform().SetLocalScale(engine::Vector3::one());
        dot.layer = gameObject().layer;
        auto& image = dot.AddComponent<engine::ui::Image>();
        image.raycastTarget = false;
        gameObjects.emplace_back(&dot);
        icons.emplace_back(&image);
    }
    for (size_t i = 0; i < gameObjects.size(); ++i) {
        if (engine::GameObject* dot = gameObjects[i].get())
            dot->SetActive(static_cast<int32_t>(i) < n);
        if (engine::ui::Image* icon = icons[i].get())
            icon->sprite = i == 0 ? circleSprite : outlineSprite;
    }
    Place(n);
}

void ScrollRectDots::Place(int32_t count) {
    // A centred row.
    const float width = static_cast<float>(count) * c_DotSize +
                        static_cast<float>(std::max(0, count - 1)) * c_DotGap;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(gameObjects.size()); ++i) {
        engine::GameObject* dot = gameObjects[static_cast<size_t>(i)].get();
        auto* rect = dot ? dynamic_cast<RectTransform*>(&dot->transform()) : nullptr;
        if (!rect) continue;
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({c_DotSize, c_DotSize});
        // With 3 dots the width is 3 * 34 + 2 * 22 = 146, so the centres lie at -56, 0 and 56.
        rect->SetAnchoredPosition(
            {-width * 0.5f + c_DotSize * 0.5f + static_cast<float>(i) * (c_DotSize + c_DotGap),
             0.0f});
    }
}

void ScrollRectDots::OnPageChanged(int32_t index) {
    // A hidden row neither redraws nor vibrates.
    if (!gameObject().activeInHierarchy() || gameObjects.size() < 2) return;
    for (size_t i = 0; i < icons.size(); ++i)
        if (engine::ui::Image* icon = icons[i].get())
            icon->sprite = static_cast<int32_t>(i) == index ? circleSprite : outlineSprite;
    VibrationsScript::Vibrate(HapticTypes::LightImpact);
}

} // namespace OrvanePackages::Meta::Shop
