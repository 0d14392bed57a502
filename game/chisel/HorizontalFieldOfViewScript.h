#pragma once

#include "engine/core/Component.h"

// Keeps the main camera's horizontal field of view the same on every screen shape: the
// vertical field of view is derived from the aspect ratio (never below a minimum) and divided
// by a zoom.
class HorizontalFieldOfViewScript : public engine::Component {
public:
    float HorizontalFieldOfView = 60.0f; // degrees
    float MinVerticalFielOfView = 40.0f; // degrees
    float Zoom = 1.0f;

    float PreviousAspect = 0.0f;
    float PreviousHorizontalFieldOfView = 0.0f;
    float PreviousZoom = 0.0f;

    // The vertical field of view, in degrees, for these values.
    static float VerticalFieldOfView(float horizontalDegrees, float aspect, float minVertical,
                                     float zoom);

protected:
    void Update() override;
};
