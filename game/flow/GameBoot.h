#pragma once

#include "game/publisher/PublisherSettings.h"

#include <string>
#include <vector>

// The game's entry point for the app: called once at start-up, after the engine's own types are
// registered and the data folder is known (see docs/game-spine.md).
class GameBoot {
public:
    // Registers the game's types, sets up the publisher services from the data folder's
    // settings file and `overrides` (the command line), and adds the game's fields to the run
    // report.
    static void Install(const PublisherSettings::Overrides& overrides = {});

    // The scenes by build index: 0 "Boot", 1 "Preload", 2 "Main".
    static std::vector<std::string> BuildList();

    // state, previous_state, level, score, best_score, credits, cohort,
    // track_elements_created, track_elements_destroyed, peak_rss_kb.
    static void AddReportProviders();
};
