/*
 * Controls the opacity and input flags of one canvas group. Awake stores the authored values,
 * HideGroup sets opacity and flags to zero and false, and ShowGroupByDefault puts the authored
 * values back. FadeTo animates opacity alone and keeps one fade tween at a time. Without a canvas
 * group these calls change nothing on screen.
 */
#include "game/ui/ViewGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void ViewGroup::Awake() {
    engine::ui::CanvasGroup* group = GetComponentInChildren<engine::ui::CanvasGroup>(true);
    m_Group = group;
    if (!group) {
        engine::Log::Warning("ViewGroup on ", gameObject().name, " has no CanvasGroup");
        return;
    }
    // Read before this component changes the group, so that ShowGroupByDefault returns to the
    // authored look.
    m_AlphaByDefault = group->alpha();
    m_InteractableByDefault = group->interactable();
    m_BlocksRaycastsByDefault = group->blocksRaycasts();
}

bool ViewGroup::IsInteractable() const {
    const engine::ui::CanvasGroup* group = m_Group.get();
    return group && group->interactable();
}

void ViewGroup::SetIsInteractable(bool value) {
    if (engine::ui::CanvasGroup* group = m_Group.get()) {
        group->SetInteractable(value);
        group->SetBlocksRaycasts(value);
    }
}

void ViewGroup::HideGroup() {
    if (engine::ui::CanvasGroup* group = m_Group.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void ViewGroup::ShowGroupByDefault() {
    if (engine::ui::CanvasGroup* group = m_Group.get()) {
        group->SetAlpha(m_AlphaByDefault);
        group->SetInteractable(m_InteractableByDefault);
        group->SetBlocksRaycasts(m_BlocksRaycastsByDefault);
    }
}

void ViewGroup::FadeTo(float _FromPercent01, float _ToPercent01, float _Duration, float _Delay) {
    // The old fade is stopped before the start opacity is written, or it could overwrite it. That
    // opacity applies at once and so also holds during the delay.
    if (m_FadeTween) m_FadeTween->Kill();
    if (engine::ui::CanvasGroup* group = m_Group.get())
        group->SetAlpha(std::clamp(_FromPercent01, 0.0f, 1.0f));
    FadeTo(_ToPercent01, _Duration, _Delay);
}

void ViewGroup::FadeTo(float _ToPercent01, float _Duration, float _Delay) {
    if (m_FadeTween) m_FadeTween->Kill();
    m_FadeTween.reset();
    engine::ui::CanvasGroup* group = m_Group.get();
    if (!group) return;
    // The target is clamped, so 1.5 fades to 1.
    m_FadeTween = engine::Tweens::Fade(*group, std::clamp(_ToPercent01, 0.0f, 1.0f), _Duration)
                      ->SetDelay(_Delay);
}
