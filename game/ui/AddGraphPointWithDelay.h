#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// Adds one point to the chart on the same object once its delay has passed, then removes itself.
class AddGraphPointWithDelay : public engine::Component {
public:
    engine::Vector2 Point;
    engine::Color PointColor = engine::Color::white();
    engine::Color LineColor = engine::Color::white();
    float SmoothTime = 0.5f;
    float Delay = 0.0f;
    float Temps = 0.0f;
    bool Start = false;

    void SetPoint(engine::Vector2 point, engine::Color pointColor, engine::Color lineColor,
                  float smoothTime, float delay);

protected:
    void Update() override;
};
