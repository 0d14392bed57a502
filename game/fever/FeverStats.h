#pragma once

#include <cstdint>

// Fevers of a run, for the run report: `fever_count` (fevers started) and `fever_seconds`
// (game seconds spent in fever).
struct FeverStats {
    static inline int64_t feverCount = 0;
    static inline double feverSeconds = 0.0;

    // Adds (or renews) the run-report provider; the counters are left as they are.
    static void Install();
    static void Reset();
};
