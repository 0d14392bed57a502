/*
 * Scrolls a content rectangle within a view by changing the content's anchored position.
 * UpdateBounds() expresses both boxes in the view's local space, and CalculateOffset() derives
 * from them the correction that brings the content back to an edge, so the bounds must be fresh
 * before it is called. The drag handlers place the content relative to where the drag began;
 * LateUpdate() then applies spring, inertia or clamping once the drag is over, measures velocity
 * during it, and raises onValueChanged when position or bounds differ from the last snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/ValueType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

namespace {
// How far an elastic content follows a drag past the edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize as the overshoot grows: a view of 100 and an overshoot of 100
    // give (1 - 1 / 1.55) * 100, about 35.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}
} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::OnEnable() {
    m_Dragging = false;
    m_HasPrev = false;
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = Vector2::zero();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    const Rect vr = view->rect();
    m_ViewMin = vr.min();
    m_ViewMax = vr.max();
    if (!c) {
        m_ContentMin = m_ContentMax = Vector2::zero();
        return;
    }
    Vector3 corners[4];
    // Going through world space takes the content's own scale and rotation into account; the
    // bounds are the box around its corners as seen from the view.
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = view->worldToLocalMatrix();
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(w);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    // A content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (hi + lo) * 0.5f;
    const Vector2 viewSize = m_ViewMax - m_ViewMin;
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0.0f) {
            // For a view from 0 to 100 and a content from 40 to 100 with pivot 1, the excess is 40
            // and the centre moves from 70 to 50, so the bounds become 0 to 100 and the content
            // rests at its pivot's side without counting as out of bounds.
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    m_ContentMin = centre - size * 0.5f;
    m_ContentMax = centre + size * 0.5f;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = m_ContentMin, hi = m_ContentMax;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        lo[axis] += delta[axis];
        hi[axis] += delta[axis];
        // A positive maxOffset is a gap at the high edge, a negative minOffset one at the low
        // edge. With a view from 0 to 100, a content from 20 to 220 has minOffset -20, the move
        // that closes the gap.
        const float maxOffset = m_ViewMax[axis] - hi[axis];
        const float minOffset = m_ViewMin[axis] - lo[axis];
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        // Callers go on to compare or use the bounds, which the move has just made stale.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    // A press stops a content that is still gliding, even if no drag follows.
    m_Velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !content) return;
    RectTransform* view = viewRect();
    if (!view) return;
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2::zero();
    view->ScreenPointToLocalPoint(eventData.position, m_PointerStartLocalCursor);
    m_ContentStartPosition = content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || eventData.button != 0 || !isActiveAndEnabled() || !content) return;
    RectTransform* view = viewRect();
    Vector2 cursor;
    if (!view || !view->ScreenPointToLocalPoint(eventData.position, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last frame, so the resistance
    // applied below does not build up from one event to the next.
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    // Past an edge the content follows less and less (elastic) or not at all (clamped).
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly on the edge, and the elastic case then gives part of the way
    // back: pulled 100 past the edge of a view of 100, the offset is -100 and RubberDelta() about
    // -35, so the content ends 35 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = m_ViewMax - m_ViewMin;
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    // The velocity is kept, and LateUpdate() glides on with it.
    m_Dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    // Takes a first snapshot after enabling, so that old values cause neither a velocity jump nor
    // a change event.
    if (!m_HasPrev) UpdatePrevData();
    const float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!m_Dragging && dt > 0.0f && (offset != Vector2::zero() || m_Velocity != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_Velocity[axis];
                // Springs towards the in-bounds position, starting from the current velocity, so a
                // glide past the edge turns round smoothly.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                   speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                m_Velocity[axis] = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: with a rate of
                // 0.1, a velocity of 1000 falls to 100 after one second. Below 1 it is cut to
                // zero, as the decay alone would only creep towards it.
                m_Velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_Velocity[axis]) < 1.0f) m_Velocity[axis] = 0.0f;
                position[axis] += m_Velocity[axis] * dt;
            } else {
                m_Velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have crossed an edge in this very frame, so the correction is worked
            // out again for the new position.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && inertia && dt > 0.0f) {
        // Must run before UpdatePrevData() overwrites m_PrevPosition. The blend smooths uneven
        // pointer movement: a frame of 0.02 s takes over 20% of the new velocity, one of 0.1 s or
        // longer all of it.
        const Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = Vector2::LerpUnclamped(m_Velocity, newVelocity, std::fmin(dt * 10.0f, 1.0f));
    }
    if (m_ViewMin != m_PrevViewMin || m_ViewMax != m_PrevViewMax ||
        m_ContentMin != m_PrevContentMin || m_ContentMax != m_PrevContentMax ||
        c->anchoredPosition() != m_PrevPosition) {
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the handlers have run, so a move they make through SetNormalized() is part
        // of the snapshot and raises no second event.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content.get();
    m_PrevPosition = c ? c->anchoredPosition() : Vector2::zero();
    m_PrevViewMin = m_ViewMin;
    m_PrevViewMax = m_ViewMax;
    m_PrevContentMin = m_ContentMin;
    m_PrevContentMax = m_ContentMax;
    m_HasPrev = true;
}

float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    const float contentSize = m_ContentMax[axis] - m_ContentMin[axis];
    const float viewSize = m_ViewMax[axis] - m_ViewMin[axis];
    // With nothing to scroll the division would be by about zero, so the answer is just one end or
    // the other.
    if (contentSize - viewSize <= 0.001f) return m_ViewMin[axis] > m_ContentMin[axis] ? 1.0f : 0.0f;
    // 0 means the low edges (left or bottom) meet, 1 the high ones. A view from 0 to 100 over a
    // content from -50 to 250 gives 50 / 200 = 0.25.
    return (m_ViewMin[axis] - m_ContentMin[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden =
        (m_ContentMax[axis] - m_ContentMin[axis]) - (m_ViewMax[axis] - m_ViewMin[axis]);
    // The inverse of Normalized(): 0.25 with 200 hidden puts the content's low edge at -50. The
    // value is not clamped, so one outside 0 to 1 goes past an edge.
    const float contentMinPosition = m_ViewMin[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float target = position[axis] + contentMinPosition - m_ContentMin[axis];
    if (std::fabs(target - position[axis]) > 0.01f) {
        position[axis] = target;
        c->SetAnchoredPosition(position);
        // Otherwise a running glide would carry the content away from the position just set.
        m_Velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}
float ScrollRect::verticalNormalizedPosition() {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

} // namespace engine::ui

namespace engine {
const EnumTable& EnumTraits<ui::MovementType>::Table() {
    // Built on the first call; later calls return the same instance.
    static const EnumTable table{{{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}}};
    return table;
}
} // namespace engine
