#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// Settings for an element and everything below it: an opacity multiplied down the hierarchy,
// whether its selectables may be used, and whether it catches the pointer at all. A group
// that ignores parent groups starts the chain afresh.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float value);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // The groups from `from` upwards (enabled ones on active objects) say the pointer may hit
    // / selectables may be used there.
    static bool AllowsRaycasts(const Transform& from);
    static bool AllowsInteraction(const Transform& from);
    // Product of the group opacities from `from` upwards.
    static float AlphaAt(const Transform& from);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void Changed();

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine::ui
