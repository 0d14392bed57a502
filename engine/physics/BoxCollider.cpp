/*
 * Turns a center and a size into a Bullet box. The setters only store a value and call
 * ShapeChanged(); CreateShape reads whatever is stored when it runs.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider::SetCenter(const Vector3& value) {
    m_Center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    m_Size = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, ShapeMass& mass) {
    const auto half = [](float size, float s) {
        // Signs are dropped and zero is raised to 1e-4: size 2 at scale -3 gives 3.
        return std::max(std::abs(size * s) * 0.5f, 1e-4f);
    };
    const float x = half(m_Size.x, scale.x), y = half(m_Size.y, scale.y),
                z = half(m_Size.z, scale.z);
    mass.volume = 8.0f * x * y * z;
    mass.centroid = Vector3::zero();
    // Only the diagonal is written, so `mass` must arrive with its products of inertia at zero.
    mass.inertia[0] = mass.volume * (y * y + z * z) / 3.0f;
    mass.inertia[1] = mass.volume * (x * x + z * z) / 3.0f;
    mass.inertia[2] = mass.volume * (x * x + y * y) / 3.0f;
    // Bullet keeps the outer size and rounds the edges by its margin, thinner for small boxes.
    return std::make_unique<btBoxShape>(btVector3(x, y, z));
}

} // namespace engine
