/*
 * Converts the pixel safe area into screen fractions and fits anchors into them.
 */
#include "game/ui/SafeCanvas.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

#include <algorithm>

using engine::Vector2;

engine::Rect SafeCanvas::SafeArea() {
    return engine::Screen::safeArea;
}

namespace {
Vector2 ScreenSize() {
    // At least one pixel per axis, so the ratios never divide by zero.
    return Vector2(float(std::max(engine::Screen::width, 1)),
                   float(std::max(engine::Screen::height, 1)));
}
} // namespace

Vector2 SafeCanvas::RatioSafeScreen() {
    const engine::Rect s = SafeArea();
    const Vector2 screen = ScreenSize();
    return Vector2(s.width / screen.x, s.height / screen.y);
}

std::pair<Vector2, Vector2> SafeCanvas::SafeAnchor(Vector2 _RawMin, Vector2 _RawMax) {
    const engine::Rect s = SafeArea();
    const Vector2 screen = ScreenSize();
    const Vector2 ratio = RatioSafeScreen();
    const Vector2 offset(s.x / screen.x, s.y / screen.y);
    const Vector2 upper = offset + ratio;
    auto place = [&](Vector2 raw) {
        // On a screen 1000 wide with a safe area from 100 to 900, offset is 0.1 and ratio 0.8: raw
        // 0 gives 0.08, clamped to 0.1, and raw 1 gives 0.88.
        Vector2 v((raw.x + offset.x) * ratio.x, (raw.y + offset.y) * ratio.y);
        v.x = std::clamp(v.x, offset.x, upper.x);
        v.y = std::clamp(v.y, offset.y, upper.y);
        return v;
    };
    return {place(_RawMin), place(_RawMax)};
}
