#pragma once

#include "engine/math/Vector3.h"

namespace OrvanePackages::Tool::Collectible {

// Where the icons of a flight spread: a ring round the source point, in the screen plane,
// between radiusMin and radiusMax (canvas units) times radiusFactor.
struct Disc {
    engine::Vector3 center;
    engine::Vector3 normal = engine::Vector3(0.0f, 0.0f, 1.0f);
    float range = 360.0f;
    float radiusMin = 0.0f;
    float radiusMax = 100.0f;
    float radiusFactor = 1.0f;
};

} // namespace OrvanePackages::Tool::Collectible
