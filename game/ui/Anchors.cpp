/*
 * Computes anchor rectangles for UI elements: the resting place, a copy parked beyond a screen
 * edge, and a zero-size one at the centre. The derived ones start from the corners already in use,
 * so they are built with the safe flag off and the safe-area mapping is not applied twice.
 */
#include "game/ui/Anchors.h"

#include "game/ui/SafeCanvas.h"

namespace Orvane::Helper {

using engine::Vector2;

Anchors::Anchors(Vector2 _Min, Vector2 _Max, bool _IsSafe) : RawMin(_Min), RawMax(_Max) {
    if (_IsSafe) {
        const auto [min, max] = SafeCanvas::SafeAnchor(_Min, _Max);
        Min = min;
        Max = max;
    } else {
        Min = RawMin;
        Max = RawMax;
    }
    Size = Max - Min;
}

// Only the axis facing the edge moves. With Min (0.2, 0.4) and Max (0.6, 0.5), Size is (0.4, 0.1),
// so DOWN gives (0.2, -0.1) to (0.6, 0).
Anchors Anchors::GetOffScreenAnchors(Edge _ScreenEdge) const {
    switch (_ScreenEdge) {
    case Edge::DOWN:
        return Anchors(Vector2(Min.x, -Size.y), Vector2(Max.x, 0.0f), false);
    case Edge::RIGHT:
        return Anchors(Vector2(1.0f, Min.y), Vector2(1.0f + Size.x, Max.y), false);
    case Edge::LEFT:
        return Anchors(Vector2(-Size.x, Min.y), Vector2(0.0f, Max.y), false);
    case Edge::UP:
    default:
        return Anchors(Vector2(Min.x, 1.0f), Vector2(Max.x, 1.0f + Size.y), false);
    }
}

Anchors Anchors::GetCenterAnchors() const {
    const Vector2 c = Min + Size * 0.5f;
    return Anchors(c, c, false);
}

} // namespace Orvane::Helper
