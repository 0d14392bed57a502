/*
 * Folds two permission flags and two pointer flags into one state and fades the target graphic to
 * that state's tint. Pointer handlers, SetInteractable and RefreshUnder change a flag first and
 * then call UpdateState, which works the state out afresh and passes it to the virtual
 * DoStateTransition. m_GroupsAllow is a stored answer from CanvasGroup, read in OnEnable and again
 * in RefreshUnder, so a change to the groups takes effect here once one of them runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ValueType.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    m_GroupsAllow = CanvasGroup::AllowsInteraction(transform());
    UpdateState(true);
}

void Selectable::OnDisable() {
    m_PointerInside = false;
    m_PointerDown = false;
    // Calls the transition directly, since currentState() could still answer Disabled here.
    DoStateTransition(State::Normal, true);
}

void Selectable::SetInteractable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    // A press does not survive disabling, so enabling again under a held button shows no Pressed.
    if (!value) m_PointerDown = false;
    UpdateState(false);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && m_GroupsAllow;
}

Selectable::State Selectable::currentState() const {
    // The first match wins, so a control that may not be used is Disabled even with the pointer on
    // it.
    if (!IsInteractable()) return State::Disabled;
    if (m_PointerDown) return State::Pressed;
    if (m_PointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateState(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentState(), instant);
}

void Selectable::DoStateTransition(State state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color tint = colors.normalColor;
    switch (state) {
    case State::Normal:
        tint = colors.normalColor;
        break;
    case State::Highlighted:
        tint = colors.highlightedColor;
        break;
    case State::Pressed:
        tint = colors.pressedColor;
        break;
    case State::Disabled:
        tint = colors.disabledColor;
        break;
    }
    g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true,
                      true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    UpdateState(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable()) return;
    m_PointerDown = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // A release counts even when the control has become unusable, or the press would stay set.
    if (eventData.button != 0) return;
    m_PointerDown = false;
    UpdateState(false);
}

void Selectable::RefreshUnder(Transform& root) {
    GameObject& go = root.gameObject();
    if (go.IsDestroying()) return;
    for (Selectable* s : go.GetComponentsInChildren<Selectable>(true)) {
        const bool allow = CanvasGroup::AllowsInteraction(s->transform());
        // Skipping an unchanged answer keeps the instant transition below from cutting a running
        // fade short.
        if (allow == s->m_GroupsAllow) continue;
        s->m_GroupsAllow = allow;
        if (!allow) s->m_PointerDown = false;
        s->UpdateState(true);
    }
}

} // namespace engine::ui

namespace engine {
const EnumTable& EnumTraits<ui::Transition>::Table() {
    static const EnumTable table{{{"None", 0}, {"ColorTint", 1}}};
    return table;
}
} // namespace engine
