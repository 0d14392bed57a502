#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// A steady push on a body whatever its mass, in world axes and in the body's own axes.
class ConstantAcceleration : public engine::Component {
public:
    engine::Vector3 Acceleration;
    engine::Vector3 RelativeAcceleration;
    engine::Ref<engine::Rigidbody> RB;

protected:
    void FixedUpdate() override;
};
