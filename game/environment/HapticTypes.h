/*
 * Fixes the number of each haptic pattern; None is 7, not 0.
 */
#pragma once

#include <cstdint>

// The haptic feedback patterns.
enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};
