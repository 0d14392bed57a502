/*
 * Eases the local position toward Destination a step at a time, and reports completion once it is
 * within 0.01 units.
 */
#include "game/utilities/MoveObjectComponent.h"

#include "engine/core/Transform.h"

bool MoveObjectComponent::Advance(float deltaTime) {
    engine::Transform& t = transform();
    const engine::Vector3 now = engine::Vector3::SmoothDamp(t.localPosition(), Destination,
                                                            velocity, SmoothTime, deltaTime);
    t.SetLocalPosition(now);
    if ((Destination - now).magnitude() > 0.01f) return false;
    // Removes the small remainder so the object ends exactly on target.
    t.SetLocalPosition(Destination);
    return true;
}
