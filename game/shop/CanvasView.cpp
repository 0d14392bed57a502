/*
 * Drives a view's opacity and input blocking through one canvas group, which Group() finds or adds
 * on first use and then caches.
 */
#include "game/shop/CanvasView.h"

#include "engine/core/GameObject.h"

namespace OrvanePackages::Tech::Structure {

// Const so that Alpha() can call it, which is why the cached reference is mutable; even reading
// the opacity may add the component.
engine::ui::CanvasGroup& CanvasView::Group() const {
    if (!canvasGroup) {
        engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
        canvasGroup = group;
    }
    return *canvasGroup.get();
}

float CanvasView::Alpha() const {
    return Group().alpha();
}

void CanvasView::SetAlpha(float value) {
    Group().SetAlpha(value);
}

void CanvasView::SetVisibility(bool show) {
    Group().SetBlocksRaycasts(show);
    View::SetVisibility(show);
}

void CanvasView::DisposeUnmanaged() {
    View::DisposeUnmanaged();
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>();
}

} // namespace OrvanePackages::Tech::Structure
