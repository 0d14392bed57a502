#pragma once

#include "engine/math/Color.h"
#include "game/utilities/TimedAnimationComponent.h"

// Shared part of the colour animations: each channel of the target's colour approaches
// `NewColor` on its own smooth-damp; once every channel is within 0.01, the colour is set
// exactly and the component removed. The kinds differ only in what they colour.
class ChangeColorComponent : public TimedAnimationComponent {
public:
    engine::Color NewColor = engine::Color::white();
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 0.0f;
    float VelocityR = 0.0f, VelocityG = 0.0f, VelocityB = 0.0f, VelocityA = 0.0f;

protected:
    void BeginRun() override;
    bool Advance(float deltaTime) override;

    virtual engine::Color ReadColor() const = 0;
    virtual void ApplyColor(engine::Color color) = 0;
    // After the exact target colour has been applied.
    virtual void OnReached() {}
};
