#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class Component;
}

// What the two box kinds share: the FINISH gate on their flags, their sound, the coin burst and
// the win routine.
struct RewardBoxHelpers {
    // A box of a finish pattern reacts only in FINISH; any other box always.
    static bool ReactsNow(bool inFinishPattern);
    // LOOTBOX_JACKPOT for a jackpot, nothing for a deadly box that is not one, else LOOTBOX.
    static void PlayBoxSound(bool jackpot, bool deadly, engine::Vector3 position);
    static void PlayCoinBurst(engine::Vector3 position, int32_t count);
    // Waits `delay` seconds of game time, then raises the win; the box (a component that is an
    // IBox in a pattern) is recorded as the one that ended the level.
    static engine::Routine WinAfter(engine::Component& box, float delay);
};
