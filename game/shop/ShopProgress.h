#pragma once

#include "game/shop/Progress.h"
#include "game/shop/ShopConfig.h"

#include <cstdint>

namespace OrvanePackages::Meta::Shop {

struct ShopProgress : OrvanePackages::Tool::Data::Progress<ShopConfig> {
    int32_t numberOfPurchaseDone = 0;
    int32_t moduleOpenCount = 0;
    int32_t rewardedVideoWatched = 0;
    int32_t totalSecondSpentInShop = 0;
    int32_t lastOpeningTotalSecondSpentInShop = 0;
    // The item the player chose last (a tap on an owned tile, or a purchase), whatever its tab;
    // 0 before any choice. Not cleared by Reset: it is the player's choice, not a statistic.
    int32_t chosenCollectibleId = 0;

    void Reset() {
        numberOfPurchaseDone = moduleOpenCount = rewardedVideoWatched = 0;
        totalSecondSpentInShop = lastOpeningTotalSecondSpentInShop = 0;
    }
};

} // namespace OrvanePackages::Meta::Shop
