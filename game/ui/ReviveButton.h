#pragma once

#include "engine/core/Component.h"

// The defeat screen's revive: a rewarded video; watched, the chisel goes on past the obstacle,
// otherwise the level ends and the menu returns after an interstitial.
class ReviveButton : public engine::Component {
public:
    void CALLBACK_buttonClicked();
    virtual void WatchedRV(bool completed);

protected:
    bool ReceivesUpdates() const override { return false; }
};
