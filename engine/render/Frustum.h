#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds;
struct Matrix4x4;

// The six planes of a view volume, taken from a view-projection matrix (GL clip space).
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (a cheap, conservative test).
    bool Intersects(const Bounds& bounds) const;
    bool Contains(Vector3 point) const;

private:
    struct Plane {
        Vector3 normal;
        float distance = 0.0f;
    };
    Plane m_Planes[6];
};

} // namespace engine
