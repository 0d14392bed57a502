#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// The lights of one frame as the renderer consumes them; the Light components fill it in.
struct FrameLights {
    struct Point {
        Vector3 position;
        Color color = Color::white();
        float intensity = 1.0f;
        float range = 10.0f;
    };

    static constexpr int kMaxPointLightsPerDraw = 4;

    bool hasDirectional = false;
    Vector3 direction = Vector3(0.0f, -1.0f, 0.0f); // where the light travels
    Color color = Color::white();
    float intensity = 1.0f;
    // Any number; each draw takes the (at most four) nearest whose range reaches it.
    std::vector<Point> points;

    void Clear() {
        hasDirectional = false;
        points.clear();
    }
};

} // namespace engine
