#pragma once

#include "engine/core/Ref.h"
#include "game/ui/Anchors.h"
#include "game/ui/ViewGroup.h"

namespace engine::ui {
class RectTransform;
}

// Base of every widget placed inside a screen. It remembers its anchors as found at creation,
// mapped into the safe area, so that screens can slide it in from off-screen and back; the safe
// anchors are reached only when a show sequence tweens the widget to them.
class ViewComponent : public ViewGroup {
public:
    engine::ui::RectTransform* Rect() const { return m_Rect.get(); }
    Orvane::Helper::Anchors InitAnchors;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::RectTransform> m_Rect;
};
