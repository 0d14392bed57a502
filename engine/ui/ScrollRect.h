#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace engine {
struct EnumTable;
template <class E> struct EnumTraits;
} // namespace engine

namespace engine::ui {

class RectTransform;

enum class MovementType : int32_t {
    Unrestricted = 0, // the content goes wherever it is dragged
    Elastic = 1,      // it can be pulled past the edges and springs back
    Clamped = 2,      // it stops at the edges
};

// Lets the content rectangle be dragged inside the viewport (this object's rectangle when no
// viewport is set). On release it glides on with its velocity, slowing by decelerationRate per
// second (the fraction of speed kept after one second), and an elastic content pulled past an
// edge springs back in about `elasticity` seconds. Motion runs on real time in LateUpdate.
// Its drag handlers are virtual so that a pager can build on it.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<RectTransform> viewport;
    // Every frame the content moved, with the normalized position.
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 value) { m_Velocity = value; }
    void StopMovement() { m_Velocity = Vector2::zero(); }
    bool dragging() const { return m_Dragging; }

    // 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds();
    // How far the content (moved by `delta`) must go back to sit inside the view; zero for
    // unrestricted movement.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    void SetNormalized(float value, int axis);
    float Normalized(int axis);
    void UpdatePrevData();

    Vector2 m_ViewMin, m_ViewMax;
    Vector2 m_ContentMin, m_ContentMax;
    Vector2 m_PrevViewMin, m_PrevViewMax, m_PrevContentMin, m_PrevContentMax;
    Vector2 m_PrevPosition;
    Vector2 m_Velocity;
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    bool m_Dragging = false;
    bool m_HasPrev = false;
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::MovementType> { static const EnumTable& Table(); };
} // namespace engine
