#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under a non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(const Vector3& value);
    float radius() const { return m_Radius; }
    void SetRadius(float value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeMass& mass) override;
    Vector3 ShapeCenter() const override { return m_Center; }

private:
    Vector3 m_Center;
    float m_Radius = 0.5f;
};

} // namespace engine
