#pragma once

#include "game/shop/CollectibleConfig.h"

#include <cstdint>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

// A collectible made of others: the ids of its content items, resolved among all collectibles.
struct CompositeConfig : CollectibleConfig {
    std::vector<int32_t> collectibles;
};

} // namespace OrvanePackages::Tool::Collectible
