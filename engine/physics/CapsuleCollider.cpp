/*
 * Builds a Bullet capsule and its mass properties from a radius, a full height and an axis.
 * Setters store a value and call ShapeChanged(); CreateShape applies the scale, so the stored
 * numbers stay unscaled.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
    m_Center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    m_Radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    m_Height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t value) {
    if (value < 0 || value > 2) {
        Log::Warning("CapsuleCollider on ", gameObject().name, ": direction ", value,
                     " is not 0, 1 or 2; using 1 (y)");
        value = 1;
    }
    m_Direction = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale,
                                                               ShapeMass& mass) {
    const int axis = std::clamp(m_Direction, 0, 2);
    const float along = std::abs(scale[axis]);
    // A capsule's section must stay round, so the larger cross scale wins. Radius 0.5, height 2,
    // axis y and scale (2, 3, -4) give r = 0.5 * 4 = 2, length = 6 and h = 2.
    const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    const float r = std::max(std::abs(m_Radius) * across, 1e-4f);
    const float length = std::max(std::abs(m_Height) * along, 2.0f * r);
    const float h = length - 2.0f * r; // the cylinder between the caps

    const float pi = Mathf::PI;
    const float cylinder = pi * r * r * h;
    const float ball = 4.0f / 3.0f * pi * r * r * r;
    mass.volume = cylinder + ball;
    mass.centroid = Vector3::zero();
    const float axial = cylinder * r * r / 2.0f + ball * 0.4f * r * r;
    // The ball's two halves sit at the cylinder's ends, hence the terms in h. At h = 0 both
    // moments reduce to a sphere's 0.4 * ball * r * r.
    const float radial = cylinder * (r * r / 4.0f + h * h / 12.0f) +
                         ball * (0.4f * r * r + h * h / 4.0f + 3.0f * h * r / 8.0f);
    for (int i = 0; i < 3; ++i)
        mass.inertia[i] = i == axis ? axial : radial;

    // Bullet's capsules take the cylinder's length, not the full one.
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, h);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, h);
    default:
        return std::make_unique<btCapsuleShape>(r, h);
    }
}

} // namespace engine
