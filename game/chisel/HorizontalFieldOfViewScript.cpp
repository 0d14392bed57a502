/*
 * Compares aspect, angle and zoom with the last applied values every frame and writes the camera
 * only when one differs, so a field of view set elsewhere stays until then.
 */
#include "game/chisel/HorizontalFieldOfViewScript.h"

#include "engine/render/Camera.h"

#include <cmath>

float HorizontalFieldOfViewScript::VerticalFieldOfView(float horizontalDegrees, float aspect,
                                                       float minVertical, float zoom) {
    float v = 2.0f * std::atan(std::tan(horizontalDegrees * 0.017453292f * 0.5f) / aspect);
    // At 60 degrees and aspect 2 this is about 32.2, raised to a minimum of 40; zoom 2 then gives
    // 20, below that minimum.
    if (v * 57.29578f < minVertical) v = minVertical * 0.017453292f;
    return v / zoom * 57.29578f;
}

void HorizontalFieldOfViewScript::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (aspect == PreviousAspect && HorizontalFieldOfView == PreviousHorizontalFieldOfView &&
        Zoom == PreviousZoom)
        return;
    PreviousAspect = aspect;
    PreviousHorizontalFieldOfView = HorizontalFieldOfView;
    PreviousZoom = Zoom;
    camera->fieldOfView =
        VerticalFieldOfView(HorizontalFieldOfView, aspect, MinVerticalFielOfView, Zoom);
}
