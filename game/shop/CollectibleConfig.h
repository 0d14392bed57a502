/*
 * Holds a collectible's authored look, labels and amount limits; maxAmount defaults to the largest
 * finite double, which in practice means no upper limit.
 */
#pragma once

#include "game/shop/Config.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

struct CollectibleConfig : OrvanePackages::Tool::Data::Config {
    std::string icon;
    std::string prefab;
    std::string color;
    bool enable = true;
    double baseAmount = 0.0;
    double maxAmount = std::numeric_limits<double>::max();
    std::vector<int32_t> labels; // first: main tag, second: secondary tag
};

} // namespace OrvanePackages::Tool::Collectible
