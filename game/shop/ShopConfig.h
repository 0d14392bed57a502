#pragma once

#include "game/shop/Config.h"

#include <cstdint>
#include <vector>

namespace OrvanePackages::Meta::Shop {

struct ShopConfig : OrvanePackages::Tool::Data::Config {
    int32_t packDataId = 0;           // the pack granted by a rewarded video
    std::vector<int32_t> categoryIds; // display order
};

} // namespace OrvanePackages::Meta::Shop
