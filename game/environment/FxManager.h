#pragma once

#include "game/flow/SingletonMB.h"

// The effects manager (coin bursts, bricks, perfect signs). Only Init, called by the game
// controller at start-up, exists so far; the effects and their pools come with the effects work.
class FxManager : public SingletonMB<FxManager> {
public:
    void Init();

protected:
    bool ReceivesUpdates() const override { return false; }
};
