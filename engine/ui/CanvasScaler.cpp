/*
 * Computes how many screen pixels a canvas unit takes, either as a fixed factor or from the ratios
 * of screen to reference size, and supplies the name tables for its enums.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/ValueType.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    float scale = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        scale = scaleFactor;
    } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f &&
               screen.y > 0.0f) {
        const float sx = screen.x / referenceResolution.x;
        const float sy = screen.y / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In log space, so that halving one side and doubling the other balance out.
            const float match = Mathf::Clamp01(matchWidthOrHeight);
            // With sx = 2, sy = 0.5 and match 0.5 the logs 1 and -1 average to 0, giving scale 1;
            // a plain average would give 1.25.
            scale = std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), match));
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(sx, sy);
            break;
        }
    }
    // Canvas divides the screen size by this result, so zero, negative and non-finite factors
    // become 1.
    return (std::isfinite(scale) && scale > 0.0f) ? scale : 1.0f;
}

} // namespace engine::ui

namespace engine {
// The numbers must match the enumerator values in the header.
const EnumTable& EnumTraits<ui::ScaleMode>::Table() {
    static const EnumTable table{{{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}};
    return table;
}
const EnumTable& EnumTraits<ui::ScreenMatchMode>::Table() {
    static const EnumTable table{{{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}}};
    return table;
}
} // namespace engine
