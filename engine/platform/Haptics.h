#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The standard phone feedback patterns (the order of the platform's haptic types).
enum class HapticPattern : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// Plays haptic patterns on the device's rumble motor (an SDL game controller or haptic device
// when one exists); elsewhere each request is only logged at debug level.
class Haptics {
public:
    struct Pulse {
        float strength; // 0..1
        uint32_t milliseconds;
    };

    // Looks for a rumble device. Only when the video/events layer of SDL is running (a window).
    static void Open();
    static void Close();
    static bool HasDevice();

    // Starts a pattern, replacing the one playing.
    static void Play(HapticPattern pattern);
    // Plays the next pulses of the running pattern; the app calls it every frame.
    static void Update(float unscaledDeltaTime);
    static void StopAll();
    static bool IsPlaying();

    // The pulses a pattern is made of (also what a test checks).
    static const std::vector<Pulse>& PulsesOf(HapticPattern pattern);
    static const char* Name(HapticPattern pattern);
    // Requests since start, including those without a device (for tests and reports).
    static int PlayedCount();
    static HapticPattern LastPlayed();
};

} // namespace engine
