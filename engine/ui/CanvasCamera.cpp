/*
 * Refits the camera to the screen on enabling and in every LateUpdate, so size changes are picked
 * up without a notification.
 */
#include "engine/ui/CanvasCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine::ui {

void CanvasCamera::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    camera->orthographic = true;
    camera->orthographicSize = h * 0.5f;
    camera->rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // Staying at least 1 unit away keeps the camera in front of the canvas plane. The defaults,
    // distance 1000 and depth 800, give clip planes at 200 and 1800.
    const float d = std::max(distance, 1.0f);
    camera->nearClipPlane = std::max(0.01f, d - depth);
    camera->farClipPlane = d + depth;
    // Cameras look along +z; canvases lie in the plane z = 0.
    transform().SetPositionAndRotation(Vector3(w * 0.5f, h * 0.5f, -d), Quaternion::identity());
}

void CanvasCamera::OnEnable() {
    Fit();
}

void CanvasCamera::LateUpdate() {
    Fit();
}

} // namespace engine::ui
