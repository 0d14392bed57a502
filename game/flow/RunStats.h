#pragma once

#include <cstdint>

// Counts of a whole run for the run report (`track_elements_created`,
// `track_elements_destroyed`, `peak_rss_kb`). They live as long as the program, across scene
// loads.
struct RunStats {
    static inline int64_t trackElementsCreated = 0;
    static inline int64_t trackElementsDestroyed = 0;

    // The largest resident set size of this process so far (VmHWM), in KiB; 0 when the system
    // does not tell.
    static int64_t PeakRssKb();
    static void Reset();
};
