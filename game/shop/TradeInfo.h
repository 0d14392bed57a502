#pragma once

#include "game/shop/Config.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace OrvanePackages::Tech::Trade {

// What one unit of each target costs in the source currency.
struct TradeInfo : OrvanePackages::Tool::Data::Config {
    int32_t convertibleSourceId = 0;
    std::vector<int32_t> convertibleRef;
    std::vector<double> conversionRate; // parallel to convertibleRef

    size_t Count() const { return convertibleRef.size(); }
    // (target id, rate), or (index, NaN) outside the list.
    std::pair<int32_t, double> operator[](size_t index) const;
};

} // namespace OrvanePackages::Tech::Trade
