/*
 * Keeps a list of toggles that act as radio buttons, held as raw pointers that the toggles add and
 * remove themselves. Toggle::Set asks AnyTogglesOn whether its group lets it go off, and calls
 * NotifyToggleOn once it is on, which switches the others off through the same setters. Start and
 * OnEnable repair states that arose while the group was not enforcing this.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end())
        m_Toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(m_Toggles, &toggle);
}

// The toggle must already be on: each other one asks AnyTogglesOn as it goes off, and would
// otherwise be kept on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A copy: callbacks may move toggles between groups.
    const std::vector<Toggle*> toggles = m_Toggles;
    for (Toggle* t : toggles) {
        if (t == &toggle || std::find(m_Toggles.begin(), m_Toggles.end(), t) == m_Toggles.end())
            continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_Toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : m_Toggles)
        if (t->isOn()) return t;
    return nullptr;
}

// Lifts the keep-one-on rule for the loop, else the last toggle would refuse to go off.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    const std::vector<Toggle*> toggles = m_Toggles;
    for (Toggle* t : toggles) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) {
        m_Toggles.front()->SetIsOn(true);
        NotifyToggleOn(*m_Toggles.front());
    }
    const std::vector<Toggle*> on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

// Toggles that outlive the group must not unregister from it later.
void ToggleGroup::OnDestroy() {
    for (Toggle* t : m_Toggles)
        if (t->m_Registered == this) t->m_Registered = nullptr;
    m_Toggles.clear();
}

void ToggleGroup::OnEnable() {
    if (isActiveAndEnabled() && !m_Toggles.empty()) EnsureValidState();
}

} // namespace engine::ui
