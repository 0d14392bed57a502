/*
 * Binds the shared SmoothDampVector spring to Vector2, so code including Vector2.h does not pull
 * in the template.
 */
#include "engine/math/Vector2.h"

#include "engine/math/SmoothDampVector.h"

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

} // namespace engine
