#pragma once

#include "game/flow/SingletonMB.h"

// The screen manager. Only Init, called by the game controller at start-up, exists so far; the
// views, one per game state, come with the view framework.
class UIManager : public SingletonMB<UIManager> {
public:
    void Init();

protected:
    bool ReceivesUpdates() const override { return false; }
};
