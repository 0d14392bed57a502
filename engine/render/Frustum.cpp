/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes and points
 * against them.
 */
#include "engine/render/Frustum.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Gribb and Hartmann: each clip-space plane is row 3 plus or minus one of the rows 0..2.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(planes[i].x, planes[i].y, planes[i].z);
        const float len = n.magnitude();
        // A zero-length normal yields an all-zero plane, which rejects nothing.
        const float inv = len > 0.0f ? 1.0f / len : 0.0f;
        m_Planes[i].normal = n * inv;
        m_Planes[i].distance = planes[i].w * inv;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : m_Planes) {
        // How far the box reaches along the normal: extents (1, 2, 3) against normal (0, 1, 0)
        // give 2, so a centre 1.5 behind the plane is kept and one 2.5 behind is rejected.
        const float r = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                        std::fabs(p.normal.z) * b.extents.z;
        if (Vector3::Dot(p.normal, b.center) + p.distance + r < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : m_Planes) {
        if (Vector3::Dot(p.normal, point) + p.distance < 0.0f) return false;
    }
    return true;
}

} // namespace engine
