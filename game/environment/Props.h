#pragma once

#include "engine/core/Component.h"

// A piece of scenery drifting forward beside the track (a boat, a cloud of leaves, an ice floe).
class Props : public engine::Component {
public:
    float Speed = 0.0f; // world units per second along +z

protected:
    void Update() override;
};
