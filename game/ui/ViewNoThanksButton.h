#pragma once

#include "game/ui/ViewButtonBase.h"

// Gives up the offer: the level ends, the "level_fail" interstitial, back to the menu.
class ViewNoThanksButton : public ViewButtonBase {
public:
    void OnClick() override;
};
