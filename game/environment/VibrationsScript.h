#pragma once

#include "game/environment/HapticTypes.h"

// Haptic feedback. The entry point exists for its callers; playing the patterns (and following
// the player's vibration setting) comes with the haptics work.
class VibrationsScript {
public:
    static void Vibrate(HapticTypes type);
};
