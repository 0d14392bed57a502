#pragma once

#include "game/obstacles/BreakableObstacle.h"

// A tree on the track: only the chisel in fever gets past it, and it stays standing.
class TreeObstacleScript : public BreakableObstacle {
public:
    TreeObstacleScript() : BreakableObstacle(10) {}

    // The fever chisel passes it: nothing gives way.
    void Break(Breaker&) override {}
};
