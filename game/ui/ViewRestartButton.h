#pragma once

#include "game/ui/ViewButtonBase.h"

// Restart after a defeat without a revive offer: the level ends, an interstitial, back to the menu
// with the chisel hidden.
class ViewRestartButton : public ViewButtonBase {
public:
    void OnClick() override;
};
