#pragma once

#include "game/environment/HapticTypes.h"

// Haptic feedback with a hold-off: a request with a wait keeps later requests away until the
// game clock passes it. Follows the player's vibration setting.
class VibrationsScript {
public:
    // Game time in seconds up to which requests are ignored.
    static inline float TimeToWait = 0.0f;
    // Requests that reached the haptics since start (for tools and tests).
    static inline int PlayedCount = 0;
    static inline HapticTypes LastPlayed = HapticTypes::None;

    static void Vibrate(HapticTypes type) { Vibrate(type, 0.0f); }
    static void Vibrate(HapticTypes type, float RequestWait);
    static void LightImpact() { Vibrate(HapticTypes::LightImpact, 0.0f); }
    static void MediumImpact() { Vibrate(HapticTypes::MediumImpact, 0.0f); }
    static void HeavyImpact() { Vibrate(HapticTypes::HeavyImpact, 0.0f); }
    static void Reset();
};
