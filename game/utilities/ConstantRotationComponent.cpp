/*
 * Adds Speed times the frame time every frame, so 90 on one axis makes a quarter turn a second.
 */
#include "game/utilities/ConstantRotationComponent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantRotationComponent::Update() {
    if (IsDestroying()) return;
    engine::Transform& t = transform();
    t.SetEulerAngles(t.eulerAngles() + Speed * engine::Time::deltaTime);
}
