/*
 * While enabled, a mask registers itself in its RectTransform's m_Mask, where InsideMasks() finds
 * it on its walk up the parents and tests the point against its world box, edges included.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectMask2D::clipRect() const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return rt ? rt->worldRect() : Rect();
}

bool RectMask2D::InsideMasks(const Transform& from, Vector2 p) {
    for (const Transform* t = &from; t; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt || !rt->rectMask()) continue;
        const Rect r = rt->worldRect();
        if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return false;
    }
    return true;
}

void RectMask2D::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->m_Mask = this;
}

void RectMask2D::OnDisable() {
    // Clears the slot only if it still holds this mask, so one registered since stays.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && rt->m_Mask == this)
        rt->m_Mask = nullptr;
}

} // namespace engine::ui
