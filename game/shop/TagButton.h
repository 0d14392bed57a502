/*
 * Declares a shop tab as a view that waits for the shop, then mirrors which category is open and
 * asks for its own when clicked.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/View.h"

#include <cstdint>

namespace OrvanePackages::Tool::Collectible {
class Category;
}

namespace OrvanePackages::Meta::Shop {

class Shop;

// A tab of the shop: opens its category; disabled while that category is open.
class TagButton : public OrvanePackages::Tech::Structure::View {
public:
    // Id of the category this tab opens, compared with the open category's id.
    int32_t tagId = 0;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> title;
    // Not owned; null until the shop arrives and again after DisposeManaged, and SetCategory then
    // does nothing.
    Shop* shop = nullptr;

    void SetCategory();

protected:
    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

private:
    void OnCategoryChanged(OrvanePackages::Tool::Collectible::Category* previous,
                           OrvanePackages::Tool::Collectible::Category* current);
};

} // namespace OrvanePackages::Meta::Shop
