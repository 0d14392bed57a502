#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Spins its object for ever (world Euler angles, degrees per second on each axis).
class ConstantRotationComponent : public engine::Component {
public:
    engine::Vector3 Speed;

protected:
    void Update() override;
};
