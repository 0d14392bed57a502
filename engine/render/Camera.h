#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraView.h"
#include "engine/render/Ray.h"

#include <vector>

namespace engine {

struct EnumTable;
template <class E> struct EnumTraits;
template <> struct EnumTraits<CameraClearFlags> { static const EnumTable& Table(); };

// An eye on the scene, looking along its transform's +z. Screen points are pixels with the
// origin at the bottom left of the screen (Screen::width x Screen::height); viewport points
// are 0..1 over the camera's rectangle. The z of a screen or viewport point is the distance in
// front of the camera along its forward axis.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int32_t cullingMask = -1; // a bit per layer
    float depth = 0.0f;       // cameras draw from the lowest depth up
    Rect rect = Rect(0, 0, 1, 1);
    // Drawn after the canvases, over them (SceneRenderer::RenderOverUi), without fog or
    // post-processing: 3D objects shown inside a UI.
    bool overUi = false;

    // The enabled camera tagged "MainCamera" (the first of them to be enabled), or null.
    static Camera* main();
    // Enabled cameras on active objects, by depth (then enable order).
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;
    Matrix4x4 worldToCameraMatrix() const; // the view matrix
    // What the renderer needs, for a picture of that aspect (the camera's own when omitted).
    CameraView view() const { return view(aspect()); }
    CameraView view(float aspect) const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    static inline std::vector<Camera*> s_All;     // in enable order
    static inline std::vector<Camera*> s_ByDepth; // refreshed by allCameras()
};

} // namespace engine
