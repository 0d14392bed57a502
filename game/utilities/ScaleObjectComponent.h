#pragma once

#include "engine/math/Vector3.h"
#include "game/utilities/TimedAnimationComponent.h"

// Brings its object's local scale to `NewScale`.
class ScaleObjectComponent : public TimedAnimationComponent {
public:
    engine::Vector3 NewScale = engine::Vector3::one();
    engine::Vector3 velocity;

protected:
    bool Advance(float deltaTime) override;
};
