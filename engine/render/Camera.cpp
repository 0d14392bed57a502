/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain s_All, from which main and allCameras answer. Screen conversions
 * are built on the viewport ones through pixelRect. Matrices are computed anew on each call from
 * the public fields and the transform, so changes to those take effect without any refresh.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Camera* Camera::main() {
    for (Camera* c : s_All) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// The result is a shared buffer that the next call overwrites; a camera disabled while someone
// walks it stays in it until then.
const std::vector<Camera*>& Camera::allCameras() {
    // Depth may change after a camera was enabled; a handful of cameras sorts in no time.
    s_ByDepth.assign(s_All.begin(), s_All.end());
    std::stable_sort(s_ByDepth.begin(), s_ByDepth.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return s_ByDepth;
}

void Camera::OnEnable() {
    s_All.push_back(this);
}

void Camera::OnDisable() {
    std::erase(s_All, this);
}

// The corners are clamped, not the width: x = -0.5 with width 1 covers 0 to 0.5, which is 400
// pixels of an 800 pixel wide screen.
Rect Camera::pixelRect() const {
    const float w = float(Screen::width), h = float(Screen::height);
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const {
    return int(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return int(std::lround(pixelRect().height));
}

// A rectangle without height gives 1 instead of dividing by zero.
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

Matrix4x4 Camera::projectionMatrix(float a) const {
    if (orthographic) {
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale never changes what a camera sees.
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

CameraView Camera::view(float aspect) const {
    CameraView v;
    v.view = worldToCameraMatrix();
    v.projection = projectionMatrix(aspect);
    v.position = transform().position();
    v.forward = transform().forward();
    v.clearFlags = clearFlags;
    v.background = backgroundColor;
    v.viewport = rect;
    v.cullingMask = cullingMask;
    return v;
}

// z is taken from camera space, before projection, so that ViewportToWorldPoint can undo the
// conversion. The floor on w prevents division by zero for points in the camera's own plane.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(local, 1.0f);
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return Vector3((clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, local.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return Vector3(r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
                   r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // The point in camera space at distance z along forward whose projection is (x, y).
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    // Half the view height at distance z: constant when orthographic, growing with z in
    // perspective. With a field of view of 60 and z = 10 it is tan(30 degrees) * 10, about 5.77.
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad) * v.z;
    const Vector3 local(nx * halfHeight * aspect(), ny * halfHeight, v.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// In perspective the direction runs from the eye through the near-plane point, so nearClipPlane
// must not be 0, where the two coincide. Orthographic rays are parallel and all take the camera's
// forward axis.
Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
    if (orthographic) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
