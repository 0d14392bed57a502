/*
 * Computes a UI rectangle from its parent's rectangle, the anchors, pivot and size delta, and
 * caches it. Setters bring the cache up to date, change a field and call Recompute(), which moves
 * the local position along with the anchor reference point and recurses into the children if the
 * rectangle changed. Reads of the rectangle or the anchored position go through EnsureLayout(), so
 * a rectangle not yet computed catches up on demand. The conversions between local and screen
 * space combine the cached rectangle with the Transform's matrices.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Selectable.h"

#include <cmath>

namespace engine::ui {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

uint64_t RectTransform::rectVersion() const {
    EnsureLayout();
    return m_RectVersion;
}

void RectTransform::EnsureLayout() const {
    // Every later change reaches this rectangle eagerly (a parent's change recomputes its
    // children, a new parent calls OnParentChanged); only a rectangle never computed, or one
    // created straight under its parent, has anything to catch up on.
    if (m_Computed && m_ParentTransformSeen == parent()) return;
    Recompute();
}

void RectTransform::Recompute() const {
    // p->EnsureLayout() below may recompute the parent, which calls Recompute() on its children,
    // this one included. That inner call ends here, and the outer one finishes with the parent's
    // new rectangle.
    if (m_Computing) return;
    m_Computing = true;
    const RectTransform* p = parentRect();
    Rect area;
    if (p) {
        p->EnsureLayout();
        area = p->m_Rect;
    }
    // On the x axis, a parent spanning -100 to 100 with anchors 0 and 1, size delta -20 and pivot
    // 0.5 gives lo -100, hi 100, size 180, reference point 0 and a rectangle from -90 to 90.
    const Vector2 lo = area.min() + Mul(area.size(), m_AnchorMin);
    const Vector2 hi = area.min() + Mul(area.size(), m_AnchorMax);
    const Vector2 size = (hi - lo) + m_SizeDelta;
    const Vector2 ref = lo + Mul(hi - lo, m_Pivot);
    const Rect r(-Mul(m_Pivot, size), size);

    // The anchored position is the local position measured from the reference point: moving
    // the reference point carries the element along.
    if (ref != m_AnchorRef) {
        const Vector3 lp = localPosition();
        const Vector2 moved = Vector2(lp.x, lp.y) + (ref - m_AnchorRef);
        m_AnchorRef = ref;
        Mutable()->SetLocalPosition(Vector3(moved.x, moved.y, lp.z));
    }
    const bool rectChanged = !m_Computed || r != m_Rect;
    // The cache is filled and marked as computed before the children run, because each of them
    // calls EnsureLayout() on this rectangle and then reads m_Rect.
    m_Rect = r;
    m_ParentTransformSeen = parent();
    m_Computed = true;
    m_Computing = false;
    // Children depend on this rectangle in local space only, so when just the reference point
    // moved they stay valid and the version does not grow.
    if (!rectChanged) return;
    ++m_RectVersion;
    if (m_LayoutGroup) m_LayoutGroup->SetDirty();
    for (Transform* child : children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) c->Recompute();
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureLayout();
    const Vector3 lp = localPosition();
    return Vector2(lp.x, lp.y) - m_AnchorRef;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    EnsureLayout();
    const Vector3 lp = localPosition();
    const Vector2 want = m_AnchorRef + value;
    if (want.x != lp.x || want.y != lp.y) SetLocalPosition(Vector3(want.x, want.y, lp.z));
}

void RectTransform::SetAnchorMin(Vector2 value) {
    EnsureLayout();
    if (value == m_AnchorMin) return;
    m_AnchorMin = value;
    Recompute();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    EnsureLayout();
    if (value == m_AnchorMax) return;
    m_AnchorMax = value;
    Recompute();
}

// Sets both anchors with a single recompute, so children and layout groups never see the rectangle
// that two separate calls would produce in between.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    EnsureLayout();
    if (min == m_AnchorMin && max == m_AnchorMax) return;
    m_AnchorMin = min;
    m_AnchorMax = max;
    Recompute();
}

void RectTransform::SetPivot(Vector2 value) {
    EnsureLayout();
    if (value == m_Pivot) return;
    m_Pivot = value;
    Recompute();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    EnsureLayout();
    if (value == m_SizeDelta) return;
    m_SizeDelta = value;
    Recompute();
}

// With anchored position 10, size delta 100 and pivot 0.5 on one axis, offsetMin is 10 - 50 = -40
// and offsetMax is 10 + 50 = 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(m_SizeDelta, m_Pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(m_SizeDelta, Vector2::one() - m_Pivot);
}

// Raising offsetMin from -40 to -20 in that example gives offset 20, position 10 + 20 * 0.5 = 20
// and size delta 80, so offsetMax stays at 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    const Vector2 position = anchoredPosition() + Mul(offset, Vector2::one() - m_Pivot);
    SetSizeDelta(m_SizeDelta - offset);
    SetAnchoredPosition(position);
}

// Here the size delta grows by the offset and the position moves by the pivot's share of it, which
// cancels out in offsetMin().
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 position = anchoredPosition() + Mul(offset, m_Pivot);
    SetSizeDelta(m_SizeDelta + offset);
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureLayout();
    const int i = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    const float parentSize = p ? p->rect().size()[i] : 0.0f;
    Vector2 delta = m_SizeDelta;
    // Solves size = parentSize * anchor span + delta for the delta: a parent of 400 with anchors
    // 0.25 and 0.75 and a wanted size of 300 needs 300 - 200 = 100. Without a RectTransform parent
    // the delta is the size itself.
    delta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(delta);
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return m_Rect;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        corners[i] = m.MultiplyPoint3x4(corners[i]);
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // All four corners are needed because rotation can make any of them the extreme one; a square
    // of side 100 turned by 45 degrees gives a box about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::fmin(x0, c[i].x);
        x1 = std::fmax(x1, c[i].x);
        y0 = std::fmin(y0, c[i].y);
        y1 = std::fmax(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    EnsureLayout();
    // The screen looks along +z: intersect that ray with the rectangle's plane.
    const Matrix4x4& m = localToWorldMatrix();
    const Vector3 origin = m.GetPosition();
    const Vector3 ux = m.MultiplyVector(Vector3::right());
    const Vector3 uy = m.MultiplyVector(Vector3::up());
    const Vector3 n = Vector3::Cross(ux, uy);
    // The test is relative to the normal's length, so scale does not affect it. A zero normal,
    // from an axis scaled to zero, also ends here, before the division by n.z, and localPoint is
    // left untouched.
    if (std::fabs(n.z) <= 1e-6f * n.magnitude()) return false;
    const Vector3 start(screenPoint.x, screenPoint.y, 0.0f);
    // Point on the plane with the screen point's x, y: solve n . (p - origin) = 0 for p.z.
    const float z = origin.z - (n.x * (start.x - origin.x) + n.y * (start.y - origin.y)) / n.z;
    const Vector3 local = worldToLocalMatrix().MultiplyPoint3x4(Vector3(start.x, start.y, z));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) const {
    EnsureLayout();
    const Vector3 w = localToWorldMatrix().MultiplyPoint3x4(Vector3(localPoint.x, localPoint.y, 0));
    return Vector2(w.x, w.y);
}

// Dirties the group the child has left as well as the one it is in now, then remembers the current
// parent for the next comparison.
void RectTransform::NotifyParentLayout() const {
    RectTransform* current = parentRect();
    RectTransform* previous = m_LayoutParent.get();
    if (previous && previous != current && previous->m_LayoutGroup)
        previous->m_LayoutGroup->SetDirty();
    if (current && current->m_LayoutGroup) current->m_LayoutGroup->SetDirty();
    m_LayoutParent.Reset(current);
}

void RectTransform::OnEnable() {
    EnsureLayout();
    NotifyParentLayout();
}

void RectTransform::OnDisable() {
    RectTransform* current = parentRect();
    if (current && current->m_LayoutGroup) current->m_LayoutGroup->SetDirty();
}

void RectTransform::OnParentChanged() {
    Recompute();
    NotifyParentLayout();
    // Groups above may differ now: selectables below re-read whether they may be used.
    Selectable::RefreshUnder(*this);
}

} // namespace engine::ui
