#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Turns the Camera beside it into an eye on the canvases' space: orthographic over the whole
// screen, where canvas world units are screen pixels, so a 3D object placed under a canvas is
// drawn exactly where the layout puts it (with the camera's `overUi`, over the UI). The camera
// stands `distance` units in front of the canvases and sees `depth` units either side of them.
class CanvasCamera : public Component {
public:
    float distance = 1000.0f;
    float depth = 800.0f;

    // Places the camera for the current screen size (every LateUpdate as well).
    void Fit();

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace engine::ui
