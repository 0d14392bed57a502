#pragma once

#include "engine/math/AnimationCurve.h"

#include <cstdint>

namespace OrvanePackages::Tool::Collectible {

// An authored progress curve of a flight. Flights move linearly; the curve is kept with each
// flight for effects that shape their motion by it.
struct Curve {
    bool useCurve = false;
    bool reversed = false;
    engine::AnimationCurve curve;
    int32_t curveTypeIndex = 0;
};

} // namespace OrvanePackages::Tool::Collectible
