#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags : int32_t {
    Skybox = 1, // no sky is drawn: clears to the background colour like SolidColor
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

// Everything the renderer needs to know about the eye of one pass.
struct CameraView {
    Matrix4x4 view = Matrix4x4::identity();       // world to view (left-handed, looking +z)
    Matrix4x4 projection = Matrix4x4::identity(); // view to GL clip space
    Vector3 position;
    Vector3 forward = Vector3::forward();
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background = Color(0.19f, 0.3f, 0.47f, 1.0f);
    Rect viewport = Rect(0, 0, 1, 1); // normalised, origin bottom-left
    int cullingMask = -1;             // layers drawn (bit per layer)

    // A perspective eye at `position` turned by `rotation`.
    static CameraView Perspective(Vector3 position, Quaternion rotation, float fovY, float aspect,
                                  float zNear, float zFar) {
        CameraView v;
        v.position = position;
        v.forward = rotation * Vector3::forward();
        v.view = Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
        v.projection = Matrix4x4::Perspective(fovY, aspect, zNear, zFar);
        return v;
    }
};

} // namespace engine
