#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis; `height` is the full length, caps included (never less than
// the diameter).
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(const Vector3& value);
    float radius() const { return m_Radius; }
    void SetRadius(float value);
    float height() const { return m_Height; }
    void SetHeight(float value);
    // 0 = x, 1 = y, 2 = z.
    int32_t direction() const { return m_Direction; }
    void SetDirection(int32_t value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeMass& mass) override;
    Vector3 ShapeCenter() const override { return m_Center; }

private:
    Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int32_t m_Direction = 1;
};

} // namespace engine
