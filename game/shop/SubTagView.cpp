/*
 * Fills one shop page with tiles for a category's items and handles choosing among them. Refresh
 * is the centre: it makes missing tiles, hands each active tile its item, rebuilds availableTiles
 * and lays out the grid. Tiles are reused and not destroyed here, so there may be more of them
 * than items. Selection goes through SelectToggle, and a tile's own event is passed on through the
 * page's onCollectibleSelected. The category must be set before Refresh, which otherwise does
 * nothing.
 */
#include "game/shop/SubTagView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/environment/VibrationsScript.h"
#include "game/shop/Category.h"
#include "game/shop/ScrollRectSwipe.h"

#include <algorithm>

namespace OrvanePackages::Meta::Shop {

using OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe;

engine::ui::RectTransform* SubTagView::RectTransform() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
    return rectTransform.get();
}

engine::ui::RectTransform* SubTagView::ScrollRectTransform() {
    // Each lookup is repeated until it finds something, which is then kept. The swiper's view wins
    // over the canvas, which only stands in while no view is known.
    if (!scrollRectTransform)
        if (ScrollRectSwipe* swiper = GetComponentInParent<ScrollRectSwipe>(true))
            scrollRectTransform = swiper->viewRect();
    if (!canvasRectTransform)
        if (engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>(true))
            canvasRectTransform = dynamic_cast<engine::ui::RectTransform*>(&canvas->transform());
    return scrollRectTransform ? scrollRectTransform.get() : canvasRectTransform.get();
}

void SubTagView::SetIsActive(bool value) {
    // Both are compared because isActive starts as true while the prefab's object may be inactive;
    // the flag alone would then skip the first activation.
    if (value == isActive && gameObject().activeSelf() == value) return;
    isActive = value;
    gameObject().SetActive(value);
}

void SubTagView::SetPages(Category* newTag) {
    category = newTag;
    Refresh();
}

void SubTagView::Refresh() {
    if (!category) return;
    const std::vector<Item*>& items = category->Collectibles;
    gameObject().name = category->Name();
    // With 9 tiles and 12 items three are made; with 12 tiles and 9 items none, and the last three
    // are switched off below. Without a prefab the surplus items get no tile.
    while (tiles.size() < items.size() && tilePrefab) {
        CollectibleTile& tile = engine::Instantiate(*tilePrefab, &transform(), false);
        tile.onCollectibleSelected.Add(this,
                                       [this](Item* item) { onCollectibleSelected.Invoke(item); });
        tiles.emplace_back(&tile);
    }
    availableTiles.clear();
    for (size_t i = 0; i < tiles.size(); ++i) {
        CollectibleTile* tile = tiles[i].get();
        if (!tile) continue;
        const bool active = i < items.size();
        tile->SetIsActive(active);
        if (!active) continue;
        tile->SetCollectible(items[i]);
        if (!items[i]->IsMaxedOut()) availableTiles.emplace_back(tile);
    }
    UpdateGrid();
}

void SubTagView::UpdateGrid() {
    DynamicGridLayoutGroupCanvas* grid = dynamicGridLayoutGroupCanvas.get();
    if (!grid || !category) return;
    grid->line = category->Row();
    grid->column = category->Column();
    grid->containerRectTransform = ScrollRectTransform();
    grid->UpdateCells();
}

void SubTagView::Resize() {
    engine::ui::RectTransform* page = RectTransform();
    engine::ui::RectTransform* view = ScrollRectTransform();
    if (page && view) {
        const engine::Rect r = view->rect();
        page->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, r.width);
        page->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, r.height);
    }
    UpdateGrid();
}

bool SubTagView::HasCategory(const Category* _category) const {
    // Ids are compared rather than addresses, so two Category objects with the same id match.
    return category && _category && category->Id() == _category->Id();
}

CollectibleTile* SubTagView::GetTile(const Item* collectible) const {
    if (!collectible) return nullptr;
    for (const auto& ref : tiles)
        if (CollectibleTile* tile = ref.get(); tile && tile->Id() == collectible->Id()) return tile;
    return nullptr;
}

CollectibleTile* SubTagView::GetFirstCollectedTile() const {
    for (const auto& ref : tiles) {
        CollectibleTile* tile = ref.get();
        if (tile && tile->IsActive() && tile->Collectible() && tile->Collectible()->IsMaxedOut())
            return tile;
    }
    return nullptr;
}

void SubTagView::SelectToggle(CollectibleTile& tile, bool displayPreview) {
    // Set before the toggle goes on, so that anything reacting to the switch already reads the new
    // value.
    tile.DisplayPreview = displayPreview;
    if (tile.toggle) tile.toggle->SetIsOn(true);
    VibrationsScript::Vibrate(HapticTypes::LightImpact);
}

void SubTagView::SelectNewTile(const Item* collectible) {
    if (collectible) {
        for (const auto& ref : availableTiles) {
            CollectibleTile* tile = ref.get();
            if (tile && tile->Id() == collectible->Id()) {
                SelectToggle(*tile, false);
                return;
            }
        }
    }
    // Reached when no item is given, and also when its tile is maxed out or not on this page.
    RandomSelection();
}

void SubTagView::RandomSelection() {
    std::vector<CollectibleTile*> candidates;
    CollectibleTile* first = nullptr;
    for (const auto& ref : availableTiles) {
        CollectibleTile* tile = ref.get();
        if (!tile) continue;
        if (!first) first = tile;
        if (!tile->IsSelected()) candidates.push_back(tile);
    }
    if (!first) return;
    // Selected tiles are passed over while another is free; if all are selected, the first is
    // taken again. Range must leave out its upper bound: three candidates allow indexes 0 to 2.
    CollectibleTile* pick = candidates.empty()
                                ? first
                                : candidates[static_cast<size_t>(engine::Random::Range(
                                      0, static_cast<int32_t>(candidates.size())))];
    SelectToggle(*pick, false);
}

void SubTagView::PurchaseCollectible(Item* collectible) {
    CollectibleTile* tile = GetTile(collectible);
    // GetTile gives null for a null item, so collectible is known to be set from here on.
    if (!tile) return;
    tile->Refresh();
    // A maxed-out item leaves the pool at once, so RandomSelection can't pick it before the next
    // Refresh.
    if (collectible->IsMaxedOut())
        std::erase_if(availableTiles,
                      [tile](const engine::Ref<CollectibleTile>& t) { return t.get() == tile; });
    SelectToggle(*tile, true);
    onCollectibleSelected.Invoke(collectible);
}

} // namespace OrvanePackages::Meta::Shop
