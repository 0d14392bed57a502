#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Pulses its object's size around the scale it had when the component was added, until removed.
class StartSizeOscillationsComponent : public engine::Component {
public:
    float Frequence = 0.0f;       // Hz
    float Amplitude = 0.0f;       // fraction of the size
    float DephasageDegres = 0.0f; // phase
    engine::Vector3 InitScale = engine::Vector3::one();
    float Temps = 0.0f;
    float Scale = 1.0f;

    void Step(float deltaTime);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
