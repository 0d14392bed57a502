#pragma once

#include "engine/math/Vector3.h"
#include "game/utilities/TimedAnimationComponent.h"

// Glides its object's local position to `Destination` (a point of the parent's frame).
class MoveObjectComponent : public TimedAnimationComponent {
public:
    engine::Vector3 Destination;
    engine::Vector3 velocity;

protected:
    bool Advance(float deltaTime) override;
};
