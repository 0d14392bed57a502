/*
 * Shows one collectible's amount and icon, and serves as the landing point of collect effects.
 * OnViewModelsReady attaches the counter to the effect service and takes the starting amount from
 * the view model. After that the number moves only through RefreshAmount, so it can wait for the
 * icons instead of following the collectible directly. Each refresh that changes the number also
 * replays the punch animation.
 */
#include "game/shop/CollectibleCounter.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "game/shop/CollectibleFxService.h"
#include "game/shop/CollectibleViewModel.h"
#include "game/shop/ExtensionMethodsDouble.h"
#include "game/shop/FabricFacade.h"

#include <cstdio>

namespace OrvanePackages::Tool::Collectible {

using OrvanePackages::Tech::Structure::FabricFacade;
using OrvanePackages::Tech::Structure::FabricRetailer;
using OrvanePackages::Tech::Structure::IViewModel;

namespace {

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. From 1e15 upwards the
// text switches to exponent form.
std::string PlainText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The service this view registered with, if the fabric still holds it.
CollectibleFxService* LiveService(CollectibleFxService* service) {
    return service && FabricFacade::Retailer().GetService<CollectibleFxService>() == service
               ? service
               : nullptr;
}

} // namespace

// Icons fly to the picture when there is one, otherwise to the counter's own transform.
engine::Transform* CollectibleCounter::Root() const {
    if (engine::ui::Image* image = icon.get()) return &image->transform();
    return &const_cast<CollectibleCounter*>(this)->transform();
}

std::shared_ptr<engine::Sprite> CollectibleCounter::IconSprite(const ICollectible& collectible) {
    if (collectible.Icon().empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>("sprites/" + collectible.Icon());
}

// An unset or unreadable color gives white.
engine::Color CollectibleCounter::IconColor(const ICollectible& collectible) {
    if (collectible.Color().empty()) return engine::Color::white();
    return engine::Color::FromHex(collectible.Color()).value_or(engine::Color::white());
}

void CollectibleCounter::OnInitialization(FabricRetailer& retailer) {
    viewModel = WaitViewModel<CollectibleViewModel>(retailer);
}

void CollectibleCounter::OnViewModelAdded(FabricRetailer&, IViewModel& model) {
    if (viewModel || !dynamic_cast<CollectibleViewModel*>(&model)) return;
    viewModel = static_cast<CollectibleViewModel*>(&model);
    ArrivedViewModel(model);
}

void CollectibleCounter::OnViewModelsReady() {
    CollectibleFxService::WhenAttached(this, [this](CollectibleFxService& fx) {
        service = &fx;
        fx.AttachTarget(this);
    });
    const Collectible* collectible =
        viewModel ? viewModel->FindWithConfigId(collectibleId) : nullptr;
    if (!collectible) return;
    // Only the start value is read here; later changes are added to it as deltas.
    amountValue = collectible->Amount();
    if (engine::ui::Text* label = amountLabel.get()) label->SetText(PlainText(amountValue));
    if (engine::ui::Image* image = icon.get()) {
        if (auto sprite = IconSprite(*collectible)) image->sprite = sprite;
        image->color = IconColor(*collectible);
        image->SetVerticesDirty();
    }
}

void CollectibleCounter::RefreshAmount(double delta) {
    if (delta == 0.0) return;
    amountValue += delta;
    if (engine::ui::Text* label = amountLabel.get())
        label->SetText(ExtensionMethodsDouble::ToShortString(amountValue));
    PlayAnimation();
}

void CollectibleCounter::PlayAnimation() {
    engine::Transform* target = animation.target.get();
    if (!target || !(animation.duration > 0.0f)) return;
    // Taken once, before the first punch. Reading it during a running punch would store an
    // enlarged scale, and the target would grow with quick repeats.
    if (!m_RestScale) m_RestScale = target->localScale();
    if (m_Punch) m_Punch->Kill();
    target->SetLocalScale(*m_RestScale);
    // Two yoyo loops of half the duration go out and back: 0.25 seconds gives 0.125 each way.
    m_Punch = engine::Tweens::Scale(*target, *m_RestScale * animation.scale, animation.duration / 2)
                  ->SetLoops(2, engine::LoopType::Yoyo);
}

void CollectibleCounter::DisposeManaged() {
    // Ends a wait still pending, so the callback that captured this view is not left to run after
    // disposal.
    CollectibleFxService::StopWaiting(this);
    if (CollectibleFxService* live = LiveService(service)) live->DettachTarget(this);
    if (m_Punch) m_Punch->Kill();
    service = nullptr;
    viewModel = nullptr;
}

} // namespace OrvanePackages::Tool::Collectible
