#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class btCollisionObject;
class btTransform;

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;
class World;

// The Bullet simulation of one engine World: made on first use, stepped once per fixed step
// with exactly that step's length (no sub-steps, so runs repeat exactly), torn down with its
// World. Changes to bodies and colliders are collected and applied before the next step or
// query, so callbacks may add, remove and reshape freely.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics, made on first use.
    static PhysicsWorld& Current();
    // The physics of `world` if it has any.
    static PhysicsWorld* Find(const World& world);

    Vector3 gravity() const { return m_Gravity; }
    void SetGravity(const Vector3& value);

    // One step of `dt` seconds, then the contact callbacks. The World calls it.
    void Step(float dt);
    // Applies pending changes now.
    void Flush();

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, int32_t layerMask, bool hitTriggers);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                         bool hitTriggers);

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    // Whether the layer matrix and the ignored pairs let these two touch.
    bool Collides(const Collider& a, const Collider& b) const;
    bool HasFilters() const;

    // The collider behind a Bullet object (a compound child for bodies).
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex);

    size_t bodyCount() const { return m_Bodies.size(); }
    size_t staticCount() const { return m_Statics.size(); }
    size_t contactPairCount() const;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class MeshCollider;
    friend class ContactTracker;
    struct Bullet;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Destroyed(Collider& collider);
    void Queue(Rigidbody& body);
    void Queue(Collider& collider);
    void InterpolationChanged(Rigidbody& body);

    void Reassign(Collider& collider);
    void Detach(Collider& collider);
    void MakeStatic(Collider& collider);
    void Rebuild(Rigidbody& body);
    void RemoveFromWorld(Rigidbody& body);
    void EnsureShape(Collider& collider, const Vector3& scale);
    Rigidbody* FindOwner(const Collider& collider) const;
    void SetBodyPose(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    void WriteTransform(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    void PlaceTriggers(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    void CheckChildren(Rigidbody& body);
    void RecordChildVersions(Rigidbody& body);
    void WakeAround(const btCollisionObject& object);
    void UpdateDamping(Rigidbody& body, float dt);
    void ApplyBodySettings(Rigidbody& body);

    void SyncTransforms();
    void PreStep(float dt);
    void PostStep();
    void Interpolate();

    World& m_World;
    std::unique_ptr<Bullet> m_Bullet;
    std::unique_ptr<ContactTracker> m_Contacts;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};

    std::vector<Rigidbody*> m_Bodies; // registered
    std::vector<Rigidbody*> m_Interpolated;
    std::vector<Collider*> m_Colliders; // registered
    std::vector<Collider*> m_Statics;   // registered and static
    std::vector<Collider*> m_Polled;    // registered and watching a source
    std::vector<Collider*> m_QueuedColliders, m_ColliderBatch;
    std::vector<Rigidbody*> m_QueuedBodies, m_BodyBatch;
    std::vector<Collider*> m_Resized;
    std::unordered_set<uint64_t> m_Ignored; // pairs of instance ids
    bool m_NeedsFlush = false;
    bool m_Flushing = false;
};

} // namespace engine
