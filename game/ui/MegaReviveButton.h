#pragma once

#include "game/ui/ReviveButton.h"

// The revive of cohort "3lives": as the revive, and a watched video also gives two spare
// lives.
class MegaReviveButton : public ReviveButton {
public:
    void WatchedRV(bool completed) override;
};
