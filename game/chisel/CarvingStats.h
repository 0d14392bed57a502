#pragma once

#include <cstdint>

// What the chisel did during a run, for the run report: `carved_length` (the wood carved in
// the current level, fever included), `spirals_created` and `spirals_released` (dropped as
// rolling bodies; spirals too short to keep are not counted).
struct CarvingStats {
    static inline float carvedLength = 0.0f;
    static inline int64_t spiralsCreated = 0;
    static inline int64_t spiralsReleased = 0;

    // Adds (or renews) the run-report provider; the counters are left as they are.
    static void Install();
    static void Reset();
};
