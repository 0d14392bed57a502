/*
 * Supplies the fabric with a CollectibleViewModel and a CollectibleFxService, both newly created
 * when FillCollections runs and held by shared pointers.
 */
#include "game/shop/CollectiblePatch.h"

#include "game/shop/CollectibleFxService.h"
#include "game/shop/CollectibleViewModel.h"

namespace OrvanePackages::Tool::Collectible {

void CollectiblePatch::FillCollections() {
    viewModels.push_back(std::make_shared<CollectibleViewModel>());
    services.push_back(std::make_shared<CollectibleFxService>());
}

} // namespace OrvanePackages::Tool::Collectible
