#pragma once

#include <cstdint>
#include <vector>

namespace OrvanePackages::Tool::Collectible {
class Category;
}

namespace OrvanePackages::Meta::Shop {

// The shop's part of the run report: `purchases` (made in this run), `skins_owned` (items of
// the shop's pages owned now), `skin_selected` (the id of the item chosen in the first tab; 0
// for none). They live as long as the program; the last two are noted from the player's
// records while they exist (the report is written after the database has closed).
struct ShopStats {
    static inline int64_t purchases = 0;
    static inline int64_t skinsOwned = 0;
    static inline int64_t skinSelected = 0;

    // Notes the owned and chosen items from the records (nothing while they are not read).
    static void Note();

    // What the shop could sell now among `pages` with its currency and what is waiting to
    // join it: the price of the cheapest page with something left to unlock, or a negative
    // number.
    static double
    CheapestAffordable(const std::vector<OrvanePackages::Tool::Collectible::Category*>& pages);
    static void AddReportProvider();
};

} // namespace OrvanePackages::Meta::Shop
