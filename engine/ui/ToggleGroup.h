#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine::ui {

class Toggle;

// At most one of its toggles is on; unless allowSwitchOff, exactly one once any is.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // `toggle` went on: every other toggle of the group goes off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff and with nothing on, the first toggle goes on; with several on,
    // only the first stays on.
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return m_Toggles; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    std::vector<Toggle*> m_Toggles;
};

} // namespace engine::ui
