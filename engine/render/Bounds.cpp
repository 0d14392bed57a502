/*
 * Axis-aligned box arithmetic on a centre and a half size. Adding a point or a box goes through
 * the two corners and back by SetMinMax, while Expand and Transformed work on the half size
 * directly. The tests assume extents that are not negative.
 */
#include "engine/render/Bounds.h"

#include "engine/math/Matrix4x4.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Half the amount goes to each side: Expand(2) moves every face out by 1.
void Bounds::Expand(float amount) {
    extents += Vector3(amount, amount, amount) * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes that only touch count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

// Clamping p to the box gives its nearest point; inside, that is p itself. std::clamp needs lo no
// greater than hi.
float Bounds::SqrDistance(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 q(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y),
                    std::clamp(p.z, lo.z, hi.z));
    return (p - q).sqrMagnitude();
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // The box of a transformed box: the centre moves with the matrix, the half size is the
    // absolute value of the linear part applied to the half size (Arvo's method).
    const float* c = m.m;
    Bounds out;
    out.center = Vector3(c[0] * center.x + c[4] * center.y + c[8] * center.z + c[12],
                         c[1] * center.x + c[5] * center.y + c[9] * center.z + c[13],
                         c[2] * center.x + c[6] * center.y + c[10] * center.z + c[14]);
    // Absolute values keep the box large enough under rotation: a quarter turn about z takes a
    // half size of (2, 1, 0) to (1, 2, 0).
    out.extents = Vector3(
        std::fabs(c[0]) * extents.x + std::fabs(c[4]) * extents.y + std::fabs(c[8]) * extents.z,
        std::fabs(c[1]) * extents.x + std::fabs(c[5]) * extents.y + std::fabs(c[9]) * extents.z,
        std::fabs(c[2]) * extents.x + std::fabs(c[6]) * extents.y + std::fabs(c[10]) * extents.z);
    return out;
}

} // namespace engine
