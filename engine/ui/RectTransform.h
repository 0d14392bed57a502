#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class RectMask2D;
class Selectable;

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// Anchors are fractions of the parent rectangle ((0, 0) its lower-left corner, (1, 1) its
// upper-right one). The element's size is the distance between its anchors plus `sizeDelta`;
// its pivot (a fraction of its own rectangle) sits at the anchor reference point (the anchors'
// box at the pivot's fraction) plus `anchoredPosition`. The local position of the Transform is
// kept in step with these, so moving the Transform moves the anchored position too.
//
// On a screen-space canvas world units are screen pixels, origin bottom-left, the same space
// as pointer positions.
class RectTransform : public Transform {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return m_Pivot; }
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
    // upper-right anchor. Setting one moves only that corner.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Makes the size along one axis `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this transform's local space (the pivot at the origin).
    Rect rect() const;
    // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned box around the world corners (screen pixels on a screen-space canvas).
    Rect worldRect() const;

    // Screen point (pixels, origin bottom-left) onto this rectangle's plane, in local space.
    // False when the plane is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 LocalPointToScreenPoint(Vector2 localPoint) const;

    // Grows whenever the rectangle (size or pivot) changes; children and layouts follow it.
    uint64_t rectVersion() const;
    // Brings this rectangle up to date with its parents now (reads do this by themselves).
    void ForceUpdateRectTransforms() { EnsureLayout(); }

    // UI components on this object, kept by the components while they are enabled.
    Graphic* graphic() const { return m_Graphic; }
    CanvasGroup* canvasGroup() const { return m_Group; }
    RectMask2D* rectMask() const { return m_Mask; }
    Canvas* canvasComponent() const { return m_Canvas; }
    GridLayoutGroup* layoutGroup() const { return m_LayoutGroup; }

    // The RectTransform parent, if the parent is one.
    RectTransform* parentRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class RectMask2D;
    friend class Canvas;
    friend class GridLayoutGroup;

    void EnsureLayout() const;
    void Recompute() const;
    void NotifyParentLayout() const;
    RectTransform* Mutable() const { return const_cast<RectTransform*>(this); }

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};

    // Derived from the parent: the anchor reference point (in the parent's local space) the
    // anchored position is measured from, and this rectangle.
    mutable Vector2 m_AnchorRef;
    mutable Rect m_Rect;
    mutable uint64_t m_RectVersion = 1;
    mutable const Transform* m_ParentTransformSeen = nullptr; // compared, never followed
    mutable bool m_Computed = false;
    mutable bool m_Computing = false;
    // The parent whose layout group was told about this child (it may have gone since).
    mutable Ref<RectTransform> m_LayoutParent;

    Graphic* m_Graphic = nullptr;
    CanvasGroup* m_Group = nullptr;
    RectMask2D* m_Mask = nullptr;
    Canvas* m_Canvas = nullptr;
    GridLayoutGroup* m_LayoutGroup = nullptr;
};

} // namespace engine::ui
