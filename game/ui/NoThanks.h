#pragma once

#include "engine/core/Component.h"

// Declines the revive: the level ends, the "level_fail" interstitial, back to the menu.
class NoThanks : public engine::Component {
public:
    void CALLBACK_buttonClicked();

protected:
    bool ReceivesUpdates() const override { return false; }
};
