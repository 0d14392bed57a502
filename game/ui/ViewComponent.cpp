/*
 * Records the widget's RectTransform and its authored anchors, the resting place that screens
 * tween it to.
 */
#include "game/ui/ViewComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void ViewComponent::Awake() {
    ViewGroup::Awake();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    m_Rect = rect;
    if (!rect) {
        engine::Log::Warning("ViewComponent on ", gameObject().name, " needs a RectTransform");
        // Without a RectTransform, InitAnchors keeps its default value and Rect() yields null.
        return;
    }
    InitAnchors = Orvane::Helper::Anchors(rect->anchorMin(), rect->anchorMax(), true);
}
