#pragma once

#include <cstdint>

// What the rewards gave during a run, for the run report: `coins_collected` (every coin
// credited by a track coin, a box or the balance) with `coins_collected_track`,
// `coins_collected_boxes` and `coins_collected_balance`, `max_multiplicator` and `finish_box`
// (the index in its pattern of the finish box that ended the last level won through a box, -1
// when none).
struct RewardsStats {
    static inline int64_t coinsTrack = 0;
    static inline int64_t coinsBoxes = 0;
    static inline int64_t coinsBalance = 0;
    static inline int32_t maxMultiplicator = 1;
    static inline int32_t finishBox = -1;

    // Adds (or renews) the run-report provider; the counters are left as they are.
    static void Install();
    static void Reset();
};
