/*
 * Smooth-damps three angles separately towards the target, carrying the angles and their
 * velocities from one Advance to the next. BeginRun has to load the starting angles first.
 */
#include "game/utilities/RotateObjectComponent.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void RotateObjectComponent::BeginRun() {
    const engine::Vector3 angles = transform().localEulerAngles();
    AngleX = angles.x;
    AngleY = angles.y;
    AngleZ = angles.z;
}

bool RotateObjectComponent::Advance(float deltaTime) {
    using engine::Mathf;
    AngleX = Mathf::SmoothDampAngle(AngleX, Orientation.x, velocityX, SmoothTime, deltaTime);
    AngleY = Mathf::SmoothDampAngle(AngleY, Orientation.y, velocityY, SmoothTime, deltaTime);
    AngleZ = Mathf::SmoothDampAngle(AngleZ, Orientation.z, velocityZ, SmoothTime, deltaTime);
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(engine::Vector3(AngleX, AngleY, AngleZ));
    const engine::Vector3 now = t.localEulerAngles();
    // Differences are taken around the circle: 359.995 against 0 leaves 0.005 degrees, not almost
    // a full turn.
    const engine::Vector3 left(Mathf::DeltaAngle(now.x, Orientation.x),
                               Mathf::DeltaAngle(now.y, Orientation.y),
                               Mathf::DeltaAngle(now.z, Orientation.z));
    if (left.magnitude() > 0.01f) return false;
    // Lands exactly on the target before reporting the end with true.
    t.SetLocalEulerAngles(Orientation);
    return true;
}
