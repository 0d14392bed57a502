#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

// A ring drawn as a closed line in the object's x-y plane; radius, width and transparency can
// be set at once or glide to a target.
class CircleScript : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> Line;

    bool DoRadius = false;
    float Radius = 1.0f;
    float RadiusTarget = 1.0f;
    float SmoothTimeRadius = 0.1f;
    float RadiusVelocity = 0.0f;

    bool DoWidth = false;
    float Width = 0.1f;
    float WidthTarget = 0.1f;
    float SmoothTimeWidth = 0.1f;
    float WidthVelocity = 0.0f;

    bool DoTransparency = false;
    float Transparency = 1.0f;
    float TransparencyTarget = 1.0f;
    float SmoothTimeTransparency = 0.1f;
    float TransparencyVelocity = 0.0f;

    void SetRadius(float NewRadius);
    void SetWidth(float NewWidth);
    void SetTransparency(float NewTransparency);
    void ChangeRadius(float NewRadius, float SmoothTime);
    void ChangeWidth(float NewWidth, float SmoothTime);
    void ChangeTransparency(float NewTransparency, float SmoothTime);

protected:
    void Awake() override;
    void Update() override;
};
