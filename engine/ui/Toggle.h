#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <cstdint>

namespace engine::ui {

class Graphic;
class ToggleGroup;

enum class ToggleTransition : int32_t { None = 0, Fade = 1 };

// An on/off control: a click flips it (within its group's rules), `graphic` (the check mark)
// shows while it is on, and onValueChanged hears every change with the new value.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    // The group it belongs to (joined when enabled); change it at run time with SetGroup.
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    void JoinGroup(ToggleGroup* target, bool notify);

    bool m_IsOn = false;
    ToggleGroup* m_Registered = nullptr; // the group that lists this toggle
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::ToggleTransition> { static const EnumTable& Table(); };
} // namespace engine
