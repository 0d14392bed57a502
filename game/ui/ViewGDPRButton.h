#pragma once

#include "engine/core/Event.h"
#include "game/ui/ViewButtonBase.h"

// Opens the partner's privacy settings; the settings panel closes when they are displayed.
class ViewGDPRButton : public ViewButtonBase {
public:
    static inline engine::Event<> OnGDPRDisplayed;

    void OnClick() override;
};
