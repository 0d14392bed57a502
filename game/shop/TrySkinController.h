#pragma once

#include "game/flow/SingletonMB.h"

#include <cstdint>

// The try skin won on the reward wheel: which of the eight skins is tried and whether one is in
// use. The skin templates and their broken twins join with the skins of the shop.
class TrySkinController : public SingletonMB<TrySkinController> {
public:
    int32_t selectedPrefabIndex = 0; // 0..7
    bool IsTrySkin = false;

protected:
    bool ReceivesUpdates() const override { return false; }
};
