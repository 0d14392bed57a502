/*
 * Declares a shop page that shows a category's items as reusable tiles and reports the chosen one.
 * SetPages gives the category and fills the page; Resize fits it to the surrounding view. The page
 * takes no updates, so a change in its items shows only after a call such as Refresh or
 * PurchaseCollectible.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/CollectibleTile.h"
#include "game/shop/DynamicGridLayoutGroupCanvas.h"

#include <cstdint>
#include <vector>

namespace OrvanePackages::Tool::Collectible {
class Category;
class Collectible;
} // namespace OrvanePackages::Tool::Collectible

namespace OrvanePackages::Meta::Shop {

// One page of a shop tab: a grid of tiles, one per item of its category.
class SubTagView : public engine::Component {
public:
    using Category = OrvanePackages::Tool::Collectible::Category;
    using Item = OrvanePackages::Tool::Collectible::Collectible;

    engine::Ref<DynamicGridLayoutGroupCanvas> dynamicGridLayoutGroupCanvas;
    engine::Ref<CollectibleTile> tilePrefab;
    engine::Event<Item*> onCollectibleSelected;

    // Grows to the largest number of items shown so far; surplus tiles stay here inactive.
    std::vector<engine::Ref<CollectibleTile>> tiles;
    // The active tiles whose item is not owned to its maximum yet.
    std::vector<engine::Ref<CollectibleTile>> availableTiles;
    // Not owned; null until SetPages or the page's owner sets it.
    Category* category = nullptr;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);
    int32_t AvailableTilesCount() const { return static_cast<int32_t>(availableTiles.size()); }

    void SetPages(Category* newTag);
    void Refresh();
    void Resize();
    bool HasCategory(const Category* _category) const;
    CollectibleTile* GetTile(const Item* collectible) const;
    CollectibleTile* GetFirstCollectedTile() const;
    void PurchaseCollectible(Item* collectible);
    void SelectNewTile(const Item* collectible);
    void RandomSelection();
    void SelectToggle(CollectibleTile& tile, bool displayPreview);

protected:
    bool ReceivesUpdates() const override { return false; }

private:
    engine::ui::RectTransform* RectTransform();
    engine::ui::RectTransform* ScrollRectTransform();
    void UpdateGrid();

    // These three are looked up on first use and then kept.
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::RectTransform> canvasRectTransform;
    engine::Ref<engine::ui::RectTransform> scrollRectTransform;
    // What was last asked for through SetIsActive, which can differ from the object's real state.
    bool isActive = true;
};

} // namespace OrvanePackages::Meta::Shop
