#pragma once

#include "game/obstacles/BreakableObstacle.h"

// A block of iron: only the chisel in fever gets past it, and it stays whole.
class IronObstacle : public BreakableObstacle {
public:
    IronObstacle() : BreakableObstacle(10) {}

    // The fever chisel passes it: nothing gives way.
    void Break(Breaker&) override {}
};
