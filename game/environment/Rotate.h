#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Turns its object about its own axes without end (a mill's sails, a floating buoy's lamp).
class Rotate : public engine::Component {
public:
    float speed = 1.0f;
    engine::Vector3 eulerAngles; // degrees per second at speed 1

protected:
    void Update() override;
};
