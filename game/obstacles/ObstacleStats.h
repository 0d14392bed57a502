#pragma once

#include <cstdint>
#include <map>
#include <string>

// What happened to obstacles and to the chisel during a run, for the run report:
// `obstacles_broken` by kind, `chisel_crashes`, `lives_used`, and the level's outcome with the
// frame it was decided on.
struct ObstacleStats {
    static inline std::map<std::string, int64_t> obstaclesBroken;
    static inline int64_t chiselCrashes = 0;
    static inline int64_t livesUsed = 0;
    // "WIN", "LOSE", or "PLAYING" while the level is undecided.
    static inline std::string outcome = "PLAYING";
    static inline int64_t outcomeFrame = -1;

    // Trees, iron and scales never give way, so they have no count.
    static constexpr const char* c_Kinds[] = {"saw", "wall", "glass", "ramp", "pinata"};

    static void CountBreak(const std::string& kind) { ++obstaclesBroken[kind]; }
    // Adds (or renews) the run-report provider; the counters are left as they are.
    static void Install();
    static void Reset();
};
