#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <utility>

// Maps anchors authored for the whole screen into the device's safe area (the part no notch
// covers), as read from engine::Screen.
class SafeCanvas {
public:
    static engine::Rect SafeArea();
    // Safe-area size over screen size, per axis.
    static engine::Vector2 RatioSafeScreen();
    // (minimum, maximum): the offset is added before scaling, then each component is clamped
    // into the safe area's span of its axis.
    static std::pair<engine::Vector2, engine::Vector2> SafeAnchor(engine::Vector2 _RawMin,
                                                                  engine::Vector2 _RawMax);
};
