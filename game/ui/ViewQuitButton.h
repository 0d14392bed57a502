#pragma once

#include "game/ui/ViewButtonBase.h"

// Quits the application.
class ViewQuitButton : public ViewButtonBase {
public:
    void OnClick() override;
};
