#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// The spring of Mathf::SmoothDamp on a whole vector (Vector2, Vector3): one velocity vector, the
// speed limit on the vector's length, and a snap to the target when a step would pass it.
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    if (deltaTime == 0.0f) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    V output = target + (change + temp) * k;
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = V::zero();
    }
    return output;
}

} // namespace engine
