#pragma once

#include "engine/core/Component.h"

// Replays the finish line for a watched rewarded video.
class ScrapeAgainButton : public engine::Component {
public:
    void CALLBACK_buttonClicked();
    void WatchedRV(bool completed);

protected:
    bool ReceivesUpdates() const override { return false; }
};
