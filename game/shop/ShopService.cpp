/*
 * Passes the categories that hold at least one item to Shop::FillTags once initialization
 * completes.
 */
#include "game/shop/ShopService.h"

#include "game/shop/Shop.h"

#include <algorithm>

namespace OrvanePackages::Meta::Shop {

void ShopService::OnInitialize(OrvanePackages::Tech::Structure::FabricRetailer& retailer) {
    // Taken before the base call, so the pointer is set for whatever that call sets off.
    shop = retailer.GetViewModel<Shop>();
    Service::OnInitialize(retailer);
}

void ShopService::OnInitializationComplete() {
    if (!shop || !viewModel) return;
    std::vector<Category*> categories = viewModel->FindAll<Category>();
    std::erase_if(categories, [](Category* c) { return c->Collectibles.empty(); });
    shop->FillTags(categories);
}

} // namespace OrvanePackages::Meta::Shop
