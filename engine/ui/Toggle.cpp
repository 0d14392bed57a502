#include "engine/ui/Toggle.h"

#include "engine/reflect/ValueType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* value) {
    group.Reset(value);
    if (isActiveAndEnabled()) JoinGroup(value, true);
}

void Toggle::JoinGroup(ToggleGroup* target, bool notify) {
    if (m_Registered && m_Registered != target) m_Registered->UnregisterToggle(*this);
    m_Registered = nullptr;
    if (!target || !isActiveAndEnabled()) return;
    target->RegisterToggle(*this);
    m_Registered = target;
    // A toggle that joins while on turns the others off.
    if (notify && m_IsOn && target->isActiveAndEnabled()) target->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    const bool was = m_IsOn;
    m_IsOn = value;
    ToggleGroup* g = group.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Turning on, or the last one off in a group that must keep one on: stay on, and the
        // others go off.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_IsOn = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    if (m_IsOn == was) return; // the group kept it on: nothing changed
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.get();
    if (!g) return;
    g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group.get(), true);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    JoinGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (m_Registered) m_Registered->UnregisterToggle(*this);
    m_Registered = nullptr;
}

} // namespace engine::ui

namespace engine {
const EnumTable& EnumTraits<ui::ToggleTransition>::Table() {
    static const EnumTable table{{{"None", 0}, {"Fade", 1}}};
    return table;
}
} // namespace engine
