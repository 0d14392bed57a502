/*
 * Wraps a Bullet body, holding its settings and pose and passing velocities, forces and torques to
 * it. Settings built into the body are stored and queued through Changed(), and the world applies
 * them in Flush(), so code that depends on them flushes first. The force, torque and sleep calls
 * do this through Ready() and do nothing for an inactive or kinematic body. Without a world, pose
 * calls work on the transform instead.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

Rigidbody::Rigidbody() {
    // Made with no motion state and no shape, so velocities can be read and set before the body
    // joins a world.
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, nullptr);
    m_Body = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
    // m_Body is still alive here, as members are destroyed after this body runs, so the world can
    // still let go of it.
    if (m_World) m_World->Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
    if (m_World) m_World->Unregister(*this);
}

bool Rigidbody::Ready() const {
    if (!m_World) return false;
    // Must come before the flags are read, as a queued change can alter what they say.
    m_World->Flush();
    return m_InWorld && !m_IsKinematic;
}

void Rigidbody::Changed() {
    if (m_World) m_World->Queue(*this);
}

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float value) {
    // Bullet treats a mass of zero as a static body, so zero and negative values become 1e-7.
    m_Mass = std::max(value, 1e-7f);
    Changed();
}

void Rigidbody::SetDrag(float value) {
    m_Drag = std::max(value, 0.0f);
    // No step has a negative length, so the stored damping factors no longer match and no rebuild
    // is needed.
    m_DampingStep = -1.0f;
}

void Rigidbody::SetAngularDrag(float value) {
    m_AngularDrag = std::max(value, 0.0f);
    m_DampingStep = -1.0f;
}

void Rigidbody::SetUseGravity(bool value) {
    if (m_UseGravity == value) return;
    m_UseGravity = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (m_IsKinematic == value) return;
    m_IsKinematic = value;
    Changed();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation value) {
    if (m_Interpolation == value) return;
    m_Interpolation = value;
    if (m_World) m_World->InterpolationChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (m_Constraints == value) return;
    m_Constraints = value;
    Changed();
}

// The current spin is left as it is; SetAngularVelocity and AddTorque read the new limit when they
// next set a spin.
void Rigidbody::SetMaxAngularVelocity(float value) {
    m_MaxAngularVelocity = std::max(value, 0.0f);
}

// ---------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const {
    return FromBt(m_Body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& value) {
    // A body turning dynamic starts at rest, so a switch still in the queue would wipe out a
    // velocity set before it was applied.
    if (m_World) m_World->Flush();
    m_Body->setLinearVelocity(ToBt(value));
    // Bullet does not move a sleeping body, so the new velocity would have no effect until
    // something woke it.
    if (m_InWorld && !m_IsKinematic) m_Body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(m_Body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (m_World) m_World->Flush();
    // Shortens the vector but keeps its axis: with the default limit of 7, (0, 10, 0) becomes (0,
    // 7, 0).
    m_Body->setAngularVelocity(ToBt(Vector3::ClampMagnitude(value, m_MaxAngularVelocity)));
    if (m_InWorld && !m_IsKinematic) m_Body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (m_World) m_World->Flush();
    return m_Placed ? m_CurrPos : transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (m_World) m_World->Flush();
    return m_Placed ? m_CurrRot : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& value) {
    if (m_World) m_World->Flush();
    if (!m_InWorld) {
        transform().SetPosition(value);
        return;
    }
    // Copied before the pose is set, so the body and the transform are given the same rotation.
    const Quaternion rot = m_CurrRot;
    m_World->SetBodyPose(*this, value, rot);
    m_World->WriteTransform(*this, value, rot);
    m_ShowsCurrent = true;
}

void Rigidbody::SetRotation(const Quaternion& value) {
    if (m_World) m_World->Flush();
    if (!m_InWorld) {
        transform().SetRotation(value);
        return;
    }
    const Vector3 pos = m_CurrPos;
    const Quaternion rot = value.normalized();
    m_World->SetBodyPose(*this, pos, rot);
    m_World->WriteTransform(*this, pos, rot);
    m_ShowsCurrent = true;
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!m_World) {
        transform().SetPosition(position);
        return;
    }
    // Only the target is kept, so a second call before the step replaces the first. Position and
    // rotation have separate flags, and either can be moved alone.
    m_MoveTarget = position;
    m_HasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!m_World) {
        transform().SetRotation(rotation);
        return;
    }
    m_MoveRotationTarget = rotation.normalized();
    m_HasMoveRotation = true;
}

Vector3 Rigidbody::centerOfMass() const {
    if (m_World) m_World->Flush();
    return m_Com;
}

void Rigidbody::SetCenterOfMass(const Vector3& value) {
    // m_Com keeps its old value until the queued change is applied, which centerOfMass() forces by
    // flushing.
    m_CustomCom = value;
    m_HasCustomCom = true;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    if (!m_HasCustomCom) return;
    m_HasCustomCom = false;
    Changed();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (m_World) m_World->Flush();
    if (m_InWorld) return FromBt(m_Body->getCenterOfMassPosition());
    // m_Com is turned but not scaled: at (1, 0, 0), turned 180 degrees about z, a centre of (0, 1,
    // 0) lies at (1, -1, 0).
    return transform().position() + transform().rotation() * m_Com;
}

Vector3 Rigidbody::inertiaTensor() const {
    if (m_World) m_World->Flush();
    return m_Inertia;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet wants the offset from the centre of mass in world axes, and adds the spin crossed
    // with it to the linear velocity.
    const btVector3 rel = ToBt(worldPoint) - m_Body->getCenterOfMassPosition();
    return FromBt(m_Body->getVelocityInLocalPoint(rel));
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Ready()) return;
    btRigidBody& b = *m_Body;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Cancels Bullet's division by mass: 3 m/s^2 on 2 kg is a force of 6.
        b.applyCentralForce(f * m_Mass);
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // The linear factor scales each axis, so an axis with factor 0 keeps its velocity, as with
        // Bullet's own force calls.
        b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
        break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Ready()) return;
    btRigidBody& b = *m_Body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        // World inertia times the wanted angular acceleration.
        const btMatrix3x3& basis = b.getWorldTransform().getBasis();
        // The moments apply along the body's own axes, so the vector is turned into that frame,
        // scaled there and turned back. For an unrotated body with moments (1, 2, 3), (0, 4, 0)
        // gives a torque of (0, 8, 0).
        const btVector3 local = basis.transpose() * t;
        const btVector3 scaled(local.x() * m_Inertia.x, local.y() * m_Inertia.y,
                               local.z() * m_Inertia.z);
        b.applyTorque(basis * scaled);
        break;
    }
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange: {
        const btVector3 w = b.getAngularVelocity() + t * b.getAngularFactor();
        // The sum is clamped, not the change: a spin of 5 plus 4 about the same axis ends at 7
        // under the default limit.
        b.setAngularVelocity(ToBt(Vector3::ClampMagnitude(FromBt(w), m_MaxAngularVelocity)));
        break;
    }
    }
    b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Ready()) return;
    btRigidBody& b = *m_Body;
    const btVector3 f = ToBt(force);
    const btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        b.applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        b.applyForce(f * m_Mass, rel);
        break;
    case ForceMode::Impulse:
        b.applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        // The linear velocity changes by f whatever the mass, but the change in spin still depends
        // on the offset and the inertia.
        b.applyImpulse(f * m_Mass, rel);
        break;
    }
    b.activate(true);
}

// ---------------------------------------------------------------- sleeping

void Rigidbody::Sleep() {
    if (!Ready()) return;
    // Cleared first, so the body does not resume its old motion when it wakes.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    if (m_World) m_World->Flush();
    return m_InWorld && !m_IsKinematic && m_Body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (!Ready()) return;
    m_Body->activate(true);
}

} // namespace engine
