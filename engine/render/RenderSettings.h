#pragma once

#include "engine/math/Color.h"

namespace engine {

enum class FogMode : int32_t { Linear = 1 };

// Scene-wide lighting and fog, read by every lit draw. A scene sets them when it loads.
class RenderSettings {
public:
    static inline Color ambientLight = Color(0.45f, 0.45f, 0.5f, 1.0f);
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor = Color(0.75f, 0.85f, 0.95f, 1.0f);
    // Linear fog by the distance along the camera's forward axis: none before the start,
    // full fog colour from the end on.
    static inline float fogStartDistance = 10.0f;
    static inline float fogEndDistance = 60.0f;

    // Back to the values above (tests start from here).
    static void Reset();
};

} // namespace engine
