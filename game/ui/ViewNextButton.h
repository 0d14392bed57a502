#pragma once

#include "game/ui/ViewButtonBase.h"

// Next level: the "level_win" interstitial, then back to the menu with the chisel hidden.
class ViewNextButton : public ViewButtonBase {
public:
    void OnClick() override;
};
