/*
 * Declares a view that finds the Shop view model for itself and offers two calls, one to open it
 * and one to close it.
 */
#pragma once

#include "game/shop/View.h"

namespace OrvanePackages::Meta::Shop {

class Shop;

// The shop's open and close buttons.
class ShopButton : public OrvanePackages::Tech::Structure::View {
public:
    // Not owned; null until a Shop is available and again after disposal.
    Shop* shop = nullptr;

    void ShowShop();
    void HideShop();

protected:
    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override {}
    void DisposeManaged() override { shop = nullptr; }
};

} // namespace OrvanePackages::Meta::Shop
