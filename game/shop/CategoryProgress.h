#pragma once

#include "game/shop/CollectibleProgress.h"

#include <cstdint>

namespace OrvanePackages::Tool::Collectible {

struct CategoryProgress : CollectibleProgress {
    int32_t usedCollectibleId = 0; // 0: none
    int32_t numberOfPurchaseDone = 0;
    // The pre-drawn item of the next purchase and the one unlocked last (0: none), kept so a
    // restart cannot draw the next item again.
    int32_t nextId = 0;
    int32_t lastId = 0;
};

} // namespace OrvanePackages::Tool::Collectible
