#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4;

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount); // grows the size (not the extents) by `amount` on every axis
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    float SqrDistance(Vector3 point) const; // 0 inside

    // The box around this one after `m` (an affine transform) moved it.
    Bounds Transformed(const Matrix4x4& m) const;

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

} // namespace engine
