#pragma once

namespace engine::ui {
class RectTransform;
}

namespace OrvanePackages::Tech {

struct RectTransformExtended {
    // Zero offsets, local and anchored position and size; centred pivot; no rotation.
    static void Reset(engine::ui::RectTransform& _Rect);
};

} // namespace OrvanePackages::Tech
