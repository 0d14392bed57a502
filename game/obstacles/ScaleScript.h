#pragma once

#include "game/obstacles/BreakableObstacle.h"

// A scale standing on the track, deadly like a tree; its needle is the element's indicator.
class ScaleScript : public BreakableObstacle {
public:
    ScaleScript() : BreakableObstacle(10) {}

    // The fever chisel passes it: nothing gives way.
    void Break(Breaker&) override {}
};
