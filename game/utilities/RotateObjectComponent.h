#pragma once

#include "engine/math/Vector3.h"
#include "game/utilities/TimedAnimationComponent.h"

// Turns its object's local Euler angles to `Orientation`, each angle the short way round.
class RotateObjectComponent : public TimedAnimationComponent {
public:
    engine::Vector3 Orientation;
    float AngleX = 0.0f, AngleY = 0.0f, AngleZ = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f, velocityZ = 0.0f;

protected:
    void BeginRun() override;
    bool Advance(float deltaTime) override;
};
