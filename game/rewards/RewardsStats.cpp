/*
 * Hands the reward counters of a run to the run report and puts them back to their starting
 * values.
 */
#include "game/rewards/RewardsStats.h"

#include "engine/platform/RunReport.h"

void RewardsStats::Install() {
    // The lambda captures nothing because the counters are static; it reads them when the provider
    // runs, not when it is installed.
    engine::RunReport::AddProvider("rewards", [] {
        using engine::RunReport;
        // Summed here from its parts: 30, 12 and 5 coins report 47.
        RunReport::Set("coins_collected", RunReport::Value(coinsTrack + coinsBoxes + coinsBalance));
        RunReport::Set("coins_collected_track", RunReport::Value(coinsTrack));
        RunReport::Set("coins_collected_boxes", RunReport::Value(coinsBoxes));
        RunReport::Set("coins_collected_balance", RunReport::Value(coinsBalance));
        RunReport::Set("max_multiplicator", maxMultiplicator);
        RunReport::Set("finish_box", finishBox);
    });
}

void RewardsStats::Reset() {
    coinsTrack = coinsBoxes = coinsBalance = 0;
    maxMultiplicator = 1;
    finishBox = -1;
}
