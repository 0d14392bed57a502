#include "game/flow/LevelDecidedStop.h"

#include "engine/platform/App.h"
#include "game/obstacles/ObstacleStats.h"

void LevelDecidedStop::Feed(int64_t frame) {
    (void)frame;
    // The frame that decided has run (and its report fields are set): stop before another.
    if (ObstacleStats::outcome != "PLAYING") engine::App::Quit();
}
