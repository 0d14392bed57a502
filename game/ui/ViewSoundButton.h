#pragma once

#include "game/ui/ViewSettingToggle.h"

// The sound toggle of the settings panel (the game controller's Sound, stored at once).
class ViewSoundButton : public ViewSettingToggle {
protected:
    bool Setting() const override;
    void SetSetting(bool value) const override;
};
