/*
 * Puts a rectangle back to a neutral layout through its setters, one property at a time. Anchors
 * and scale are not set here, so they are not part of the reset.
 */
#include "game/utilities/RectTransformExtended.h"

#include "engine/ui/RectTransform.h"

namespace OrvanePackages::Tech {

void RectTransformExtended::Reset(engine::ui::RectTransform& _Rect) {
    _Rect.SetOffsetMin(engine::Vector2::zero());
    _Rect.SetOffsetMax(engine::Vector2::zero());
    _Rect.SetLocalPosition(engine::Vector3::zero());
    _Rect.SetAnchoredPosition(engine::Vector2::zero());
    _Rect.SetSizeDelta(engine::Vector2::zero());
    _Rect.SetPivot(engine::Vector2(0.5f, 0.5f));
    _Rect.SetLocalRotation(engine::Quaternion::identity());
}

} // namespace OrvanePackages::Tech
