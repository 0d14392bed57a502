#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The window's drawable size in pixels and its safe area (origin bottom left). The app sets
// them from the window (or the command line when headless); UI and cameras read them.
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 160.0f;
    // The part of the screen not covered by a notch or rounded corners; the whole screen unless
    // set.
    static inline Rect safeArea{0.0f, 0.0f, 540.0f, 960.0f};
    static inline bool safeAreaSet = false;

    static void SetSize(int w, int h) {
        width = w;
        height = h;
        if (!safeAreaSet) safeArea = Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    static void SetSafeArea(const Rect& area) {
        safeArea = area;
        safeAreaSet = true;
    }
    static void Reset() {
        safeAreaSet = false;
        SetSize(540, 960);
    }
};

} // namespace engine
