/*
 * Smooth-damps the scale from its current value, keeping the velocity between calls. The 0.01
 * limit applies to the whole vector, so 0.006 left on each axis (about 0.0104) continues.
 */
#include "game/utilities/ScaleObjectComponent.h"

#include "engine/core/Transform.h"

bool ScaleObjectComponent::Advance(float deltaTime) {
    engine::Transform& t = transform();
    const engine::Vector3 now =
        engine::Vector3::SmoothDamp(t.localScale(), NewScale, velocity, SmoothTime, deltaTime);
    t.SetLocalScale(now);
    if ((NewScale - now).magnitude() > 0.01f) return false;
    t.SetLocalScale(NewScale);
    return true;
}
