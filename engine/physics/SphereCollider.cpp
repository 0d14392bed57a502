/*
 * Builds a Bullet sphere from the radius and scale and fills in its mass properties; both setters
 * report the change through ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& value) {
    m_Center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    m_Radius = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale,
                                                              ShapeMass& mass) {
    // Signs are dropped, so mirrored scales work: (1, -3, 2) turns radius 0.5 into 1.5.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float r = std::max(std::abs(m_Radius) * s, 1e-4f);
    mass.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
    mass.centroid = Vector3::zero();
    // Two fifths of mass times r squared, with volume standing for mass.
    mass.inertia[0] = mass.inertia[1] = mass.inertia[2] = 0.4f * mass.volume * r * r;
    return std::make_unique<btSphereShape>(r);
}

} // namespace engine
