#pragma once

#include "engine/core/Component.h"

// The game's own exit dialog, opened by the back key. Showing it pauses the game; confirming
// quits from the menu states, or returns to the menu from a level or its end screens.
class ExitView : public engine::Component {
public:
    void ShowExitView();
    void HideExitView();
    void ExitYES();
    void ExitNO();

protected:
    bool ReceivesUpdates() const override { return false; }
};
