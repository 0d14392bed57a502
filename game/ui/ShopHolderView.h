#pragma once

#include "game/ui/View.h"

// The empty holder shown while the shop is open (SHOP); the shop screen draws itself.
class ShopHolderView : public View {
protected:
    // No sequence at all: the last one (killed) stays.
    void DefineShowAnim() override {}
    void DefineHideAnim() override {}
};
