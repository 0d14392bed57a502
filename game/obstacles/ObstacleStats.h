#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class GameObject;
}

// What happened to obstacles and to the chisel during a run, for the run report:
// `obstacles_broken` by kind, `chisel_crashes` (and `crashed_on`), `lives_used`, and the level's
// outcome with the frame it was decided on (the latest level of the run), and how many levels were
// won and lost.
struct ObstacleStats {
    static inline std::map<std::string, int64_t> obstaclesBroken;
    static inline int64_t chiselCrashes = 0;
    // What the chisel crashed on last: "<element>/<obstacle>" ("" when it never crashed), so
    // that a playtest can tell which part of a level is hard.
    static inline std::string crashedOn;
    static inline int64_t livesUsed = 0;
    // "WIN", "LOSE", or "PLAYING" while the level is undecided.
    static inline std::string outcome = "PLAYING";
    static inline int64_t outcomeFrame = -1;
    static inline int64_t levelsWon = 0;
    static inline int64_t levelsLost = 0;

    // Trees, iron and scales never give way, so they have no count.
    static constexpr const char* c_Kinds[] = {"saw", "wall", "glass", "ramp", "pinata"};

    static void CountBreak(const std::string& kind) { ++obstaclesBroken[kind]; }
    // A crash that shattered the chisel, on this obstacle.
    static void CountCrash(const engine::GameObject& obstacle);
    // The level in play is undecided again (a new level, or a revive).
    static void LevelPlaying();
    static void LevelDecided(const std::string& result, int64_t frame);
    // Adds (or renews) the run-report provider; the counters are left as they are.
    static void Install();
    static void Reset();
};
