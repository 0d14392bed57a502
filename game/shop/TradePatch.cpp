/*
 * Adds a newly made TradeCenter to the inherited list of services.
 */
#include "game/shop/TradePatch.h"

#include "game/shop/TradeCenter.h"

namespace OrvanePackages::Tech::Trade {

void TradePatch::FillCollections() {
    services.push_back(std::make_shared<TradeCenter>());
}

} // namespace OrvanePackages::Tech::Trade
