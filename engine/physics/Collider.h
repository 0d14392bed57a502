#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes. A collider belongs to the nearest Rigidbody on its object or above it;
// without one it is static and follows its transform when that moves. The transform's scale
// applies to the shape. Disabling or deactivating it takes it out of the simulation at once.
class Collider : public Component {
public:
    ~Collider() override;

    // Triggers report overlaps (OnTriggerEnter...) and never push.
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool value);

    // The body this collider is part of, or null while static or inactive.
    Rigidbody* attachedRigidbody() const;
    // World box around the shape as it is now.
    Bounds bounds() const;

protected:
    // Volume properties of a shape in its own frame, at density 1.
    struct ShapeMass {
        float volume = 0.0f;
        Vector3 centroid;
        // Inertia about the centroid: xx, yy, zz, xy, xz, yz.
        float inertia[6] = {};
    };

    Collider();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

    // The shape must be rebuilt (a size, a mesh or the trigger flag changed).
    void ShapeChanged();
    // Builds the shape with `scale` applied, in the frame at ShapeCenter() of the transform,
    // and fills its volume properties.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                          ShapeMass& mass) = 0;
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }
    // Colliders whose source can change behind their back (a mesh edited in place) are asked
    // once per step; true means the shape must be rebuilt.
    virtual bool NeedsPolling() const { return false; }
    virtual bool SourceChanged() { return false; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Physics;

    bool m_IsTrigger = false;

    // Run-time state, kept by the physics world.
    PhysicsWorld* m_World = nullptr;
    Rigidbody* m_Attached = nullptr;
    std::unique_ptr<btCollisionShape> m_Shape;
    std::unique_ptr<btCollisionObject> m_Object; // own object when static or a trigger
    ShapeMass m_Mass;
    Vector3 m_ShapeScale;
    Vector3 m_RelPos; // pose relative to the attached body's transform (no scale)
    Quaternion m_RelRot;
    uint64_t m_SeenVersion = 0;
    const Transform* m_SeenParent = nullptr; // a new parent may mean a new rigidbody
    int32_t m_Slot = -1;                     // in the world's list of colliders
    int32_t m_StaticSlot = -1;               // in the world's list of static colliders
    int32_t m_PollSlot = -1;
    bool m_Queued = false;
    bool m_ShapeDirty = true;
    bool m_InWorld = false;
    std::vector<int32_t> m_IgnoredWith; // instance ids of colliders it must not touch
};

} // namespace engine
