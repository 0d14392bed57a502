#pragma once

#include "game/ui/ViewButtonBase.h"

// Goes to IDLE and at once to PLAY (a replay without the start button's checks).
class ViewSwitchGameStateButton : public ViewButtonBase {
public:
    void OnClick() override;
};
