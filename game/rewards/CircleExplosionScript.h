#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CircleScript;

// Makes its ring expand once, from the start values to the end values.
class CircleExplosionScript : public engine::Component {
public:
    engine::Ref<CircleScript> Circle;
    float StartWidth = 0.0f;
    float StartRadius = 0.0f;
    float EndWidth = 1.0f;
    float EndRadius = 5.0f;
    float SmoothTime = 0.2f;

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }
};
