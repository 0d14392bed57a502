/*
 * Pairs a target with its rate by position; an index beyond the shorter of the two lists gives
 * NaN.
 */
#include "game/shop/TradeInfo.h"

#include <limits>

namespace OrvanePackages::Tech::Trade {

std::pair<int32_t, double> TradeInfo::operator[](size_t index) const {
    if (index >= convertibleRef.size() || index >= conversionRate.size())
        return {static_cast<int32_t>(index), std::numeric_limits<double>::quiet_NaN()};
    return {convertibleRef[index], conversionRate[index]};
}

} // namespace OrvanePackages::Tech::Trade
