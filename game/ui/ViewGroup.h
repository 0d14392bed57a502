#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
}

// Common base of screens and widgets: the group settings (opacity, interactable, blocks input)
// of one UI element, as authored and as faded.
class ViewGroup : public engine::Component {
public:
    bool IsInteractable() const;
    // Writes both the interactable and the blocks-input flag.
    void SetIsInteractable(bool value);
    void HideGroup();
    void ShowGroupByDefault();
    // Fades do not change the interactable or blocks-input flags.
    void FadeTo(float _FromPercent01, float _ToPercent01, float _Duration, float _Delay);
    void FadeTo(float _ToPercent01, float _Duration, float _Delay);

    engine::ui::CanvasGroup* Group() const { return m_Group.get(); }

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::TweenPtr m_FadeTween;
    bool m_InteractableByDefault = true;
    bool m_BlocksRaycastsByDefault = true;
    float m_AlphaByDefault = 1.0f;
    engine::Ref<engine::ui::CanvasGroup> m_Group;
};
