#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Counts of a whole run for the run report (`track_elements_created`,
// `track_elements_destroyed`, `peak_rss_kb`, `levels_played`, `levels_won`, `levels_lost`,
// `revives`, `try_skins_worn`, `screens`). They live as long as the program, across scene loads.
struct RunStats {
    static inline int64_t trackElementsCreated = 0;
    static inline int64_t trackElementsDestroyed = 0;
    static inline int64_t levelsPlayed = 0;
    static inline int64_t levelsWon = 0;
    static inline int64_t levelsLost = 0;
    static inline int64_t revives = 0;
    static inline int64_t trySkinsWorn = 0; // runs started in a try skin

    struct Screen {
        std::string name;
        int64_t frame = 0;
    };
    // The screens shown, in order; a run of days keeps the first kMaxScreens and counts the rest.
    static inline std::vector<Screen> screens;
    static inline int64_t screensDropped = 0;
    static constexpr size_t kMaxScreens = 20000;
    static void ScreenShown(const std::string& name);

    // The largest resident set size of this process so far (VmHWM), in KiB; 0 when the system
    // does not tell.
    static int64_t PeakRssKb();
    static void Reset();
};
