#pragma once

#include "engine/core/Component.h"

// The game's own exit dialog, opened by the back key. Showing it pauses the game; its buttons
// (quit, back to the menu) and its animation come with the screens.
class ExitView : public engine::Component {
public:
    void ShowExitView();

protected:
    bool ReceivesUpdates() const override { return false; }
};
