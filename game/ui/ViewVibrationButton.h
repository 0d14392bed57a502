#pragma once

#include "game/ui/ViewSettingToggle.h"

// The vibration toggle of the settings panel (the game controller's Vibration, stored at once).
class ViewVibrationButton : public ViewSettingToggle {
protected:
    bool Setting() const override;
    void SetSetting(bool value) const override;
};
