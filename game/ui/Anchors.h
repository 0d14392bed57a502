#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>

namespace Orvane::Helper {

// The screen edge behind which an element is parked.
enum class Edge : int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

// An anchor rectangle in the parent's normalised coordinates ((0,0) bottom left, (1,1) top
// right). Built "safe", its used corners are mapped into the device's safe area; the authored
// corners stay in RawMin / RawMax.
struct Anchors {
    engine::Vector2 Min;
    engine::Vector2 Max;
    engine::Vector2 Size;
    engine::Vector2 RawMin;
    engine::Vector2 RawMax;

    Anchors() = default;
    Anchors(engine::Vector2 _Min, engine::Vector2 _Max, bool _IsSafe);

    // A copy of the same size parked just outside the parent at that edge.
    Anchors GetOffScreenAnchors(Edge _ScreenEdge) const;
    // The zero-size rectangle at the centre (grow out of it, shrink into it).
    Anchors GetCenterAnchors() const;
};

} // namespace Orvane::Helper
