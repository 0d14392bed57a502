/*
 * Ties a collider's life cycle to the physics world. Enabling registers it, and disabling or
 * destruction unregisters it. In between, a change sets a dirty flag and queues the collider, and
 * the queries call Flush() before they read the attached body or the shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

Collider::Collider() = default;

Collider::~Collider() {
    if (m_World) m_World->Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    if (m_World) m_World->Unregister(*this);
}

void Collider::OnDestroy() {
    if (!World::HasCurrent()) return;
    if (PhysicsWorld* world = PhysicsWorld::Find(World::Current())) world->Destroyed(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (m_IsTrigger == value) return;
    m_IsTrigger = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Set even without a world, so a change made while unregistered is still on record later.
    m_ShapeDirty = true;
    if (m_World) m_World->Queue(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (m_World) m_World->Flush();
    return m_Attached;
}

Bounds Collider::bounds() const {
    if (m_World) m_World->Flush();
    const Transform& t = transform();
    // A collider may have no shape, as with an empty mesh; its box is then a point at the
    // transform's position.
    if (!m_Shape) return Bounds(t.position(), Vector3::zero());
    btVector3 lo, hi;
    const btTransform pose = ToBt(t.TransformPoint(ShapeCenter()), t.rotation());
    if (m_Shape->isConvex()) {
        // Bullet's boxes of hulls count the margin twice; support points along each world axis
        // give the exact box.
        const auto& convex = static_cast<const btConvexShape&>(*m_Shape);
        // The support points leave the margin out, so it is added once along each world axis.
        const btScalar margin = convex.getMargin();
        for (int i = 0; i < 3; ++i) {
            btVector3 axis(0, 0, 0);
            axis[i] = 1;
            // A vector times a rotation matrix applies the transpose, which is the inverse
            // rotation: world to local.
            const btVector3 local = axis * pose.getBasis(); // the axis in the shape's frame
            hi[i] = pose(convex.localGetSupportingVertexWithoutMargin(local))[i] + margin;
            lo[i] = pose(convex.localGetSupportingVertexWithoutMargin(-local))[i] - margin;
        }
    } else {
        m_Shape->getAabb(pose, lo, hi);
    }
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

} // namespace engine
