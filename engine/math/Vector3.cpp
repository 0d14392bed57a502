/*
 * Applies the same spring to Vector3, so maxSpeed limits the combined x, y, z speed rather than
 * each axis.
 */
#include "engine/math/Vector3.h"

#include "engine/math/SmoothDampVector.h"

namespace engine {

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

} // namespace engine
