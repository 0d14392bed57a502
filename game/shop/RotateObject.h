#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace OrvanePackages::Meta::Shop {

// Turns its object about `rotateAxis` (local axes) at `speed` degrees per second of game time.
class RotateObject : public engine::Component {
public:
    float speed = 25.0f;
    engine::Vector3 rotateAxis = engine::Vector3(0.0f, 0.0f, 1.0f);

protected:
    void Update() override;
};

} // namespace OrvanePackages::Meta::Shop
