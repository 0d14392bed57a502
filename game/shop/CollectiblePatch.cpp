#include "game/shop/CollectiblePatch.h"

#include "game/shop/CollectibleViewModel.h"

namespace OrvanePackages::Tool::Collectible {

void CollectiblePatch::FillCollections() {
    viewModels.push_back(std::make_shared<CollectibleViewModel>());
}

} // namespace OrvanePackages::Tool::Collectible
