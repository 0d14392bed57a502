#include "game/obstacles/ObstacleStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/RunReport.h"

void ObstacleStats::Install() {
    engine::RunReport::AddProvider("obstacles", [] {
        // The report is flat: a total, then one field per kind (every kind, zeros included).
        int64_t total = 0;
        for (const char* kind : c_Kinds) {
            const auto found = obstaclesBroken.find(kind);
            const int64_t count = found == obstaclesBroken.end() ? 0 : found->second;
            engine::RunReport::Set(std::string("obstacles_broken_") + kind,
                                   engine::RunReport::Value(count));
            total += count;
        }
        engine::RunReport::Set("obstacles_broken", engine::RunReport::Value(total));
        engine::RunReport::Set("chisel_crashes", engine::RunReport::Value(chiselCrashes));
        engine::RunReport::Set("crashed_on", engine::RunReport::Value(crashedOn));
        engine::RunReport::Set("lives_used", engine::RunReport::Value(livesUsed));
        engine::RunReport::Set("level_outcome", engine::RunReport::Value(outcome));
        engine::RunReport::Set("level_outcome_frame", engine::RunReport::Value(outcomeFrame));
        // levels_won and levels_lost are the game's own fields (a revived defeat is no lost
        // level); two providers of one key would leave it to their order.
    });
}

void ObstacleStats::Reset() {
    obstaclesBroken.clear();
    chiselCrashes = 0;
    crashedOn.clear();
    livesUsed = 0;
    outcome = "PLAYING";
    outcomeFrame = -1;
    levelsWon = 0;
    levelsLost = 0;
}

void ObstacleStats::LevelPlaying() {
    outcome = "PLAYING";
    outcomeFrame = -1;
}

void ObstacleStats::LevelDecided(const std::string& result, int64_t frame) {
    outcome = result;
    outcomeFrame = frame;
    if (result == "WIN") ++levelsWon;
    if (result == "LOSE") ++levelsLost;
}

void ObstacleStats::CountCrash(const engine::GameObject& obstacle) {
    ++chiselCrashes;
    // An obstacle stands under its element's "Obstacles" holder: name the element with it.
    const engine::Transform* holder = obstacle.transform().parent();
    const engine::Transform* element = holder ? holder->parent() : nullptr;
    crashedOn = element ? element->gameObject().name + "/" + obstacle.name : obstacle.name;
}
