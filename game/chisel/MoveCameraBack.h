#pragma once

#include "engine/core/Component.h"

// Pulls the camera back while a spiral grows, by the spiral's radius times Factor (cohort
// "MoveCameraBack" only; elsewhere the component removes itself).
class MoveCameraBack : public engine::Component {
public:
    float SmoothTime = 1.0f;
    float Factor = 1.0f;
    float InitPosZ = 0.0f;
    float Velocity = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
