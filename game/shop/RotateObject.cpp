/*
 * Turns the object every frame, scaled by frame time so that the frame rate does not matter.
 */
#include "game/shop/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace OrvanePackages::Meta::Shop {

void RotateObject::Update() {
    transform().Rotate(rotateAxis, speed * engine::Time::deltaTime, engine::Space::Self);
}

} // namespace OrvanePackages::Meta::Shop
