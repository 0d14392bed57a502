/*
 * Supplies the shop's two parts to the fabric: the Shop view model and the ShopService that fills
 * it.
 */
#include "game/shop/ShopPatch.h"

#include "game/shop/Shop.h"
#include "game/shop/ShopService.h"

namespace OrvanePackages::Meta::Shop {

void ShopPatch::FillCollections() {
    viewModels.push_back(std::make_shared<Shop>());
    services.push_back(std::make_shared<ShopService>());
}

} // namespace OrvanePackages::Meta::Shop
