/*
 * Describes a box by its center and full edge lengths in the transform's local space, with setters
 * that report each change so the shape can be rebuilt.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return m_Size; }
    void SetSize(const Vector3& value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeMass& mass) override;
    Vector3 ShapeCenter() const override { return m_Center; }

private:
    Vector3 m_Center;
    Vector3 m_Size{1, 1, 1};
};

} // namespace engine
