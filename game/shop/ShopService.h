/*
 * Declares the service that links the collectible view model to the Shop: it looks the Shop up
 * first and fills its tabs afterwards.
 */
#pragma once

#include "game/shop/CollectibleViewModel.h"
#include "game/shop/Service.h"

namespace OrvanePackages::Meta::Shop {

class Shop;

// Fills the shop's tabs once the collectibles are ready.
class ShopService : public OrvanePackages::Tech::Structure::Service<
                        OrvanePackages::Tool::Collectible::CollectibleViewModel> {
public:
    // Not owned; null before OnInitialize and after disposal.
    Shop* shop = nullptr;

protected:
    void OnInitialize(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnInitializationComplete() override;
    void DisposeManaged() override { shop = nullptr; }
    void DisposeUnmanaged() override {}
};

} // namespace OrvanePackages::Meta::Shop
