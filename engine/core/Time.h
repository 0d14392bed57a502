#pragma once

#include <cstdint>

namespace engine {

// The clock of the running game. The frame loop writes these; everyone else reads them.
struct Time {
    static inline float deltaTime = 0.0f;         // scaled frame time
    static inline float unscaledDeltaTime = 0.0f; // real frame time, capped
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedUnscaledDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0.0; // game time since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Back to the values of a new run (tests start from here).
    static void Reset();
};

} // namespace engine
