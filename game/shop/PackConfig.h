#pragma once

#include "game/shop/CompositeConfig.h"

#include <cstdint>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

struct PackConfig : CompositeConfig {
    std::vector<int32_t> CollectiblesAmounts; // parallel to the content items
};

} // namespace OrvanePackages::Tool::Collectible
