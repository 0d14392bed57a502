#pragma once

#include "game/shop/CompositeConfig.h"

#include <cstdint>
#include <string>

namespace OrvanePackages::Tool::Collectible {

struct CategoryConfig : CompositeConfig {
    int32_t row = 1;
    int32_t column = 1;
    float multiplier = 1.0f;     // price growth per purchase
    std::string purchasableText; // shown instead of a price when it cannot be bought
    int32_t currencyId = 0;      // the collectible used as money; purchasable when above 0
    int32_t fallbackId = 0;
};

} // namespace OrvanePackages::Tool::Collectible
