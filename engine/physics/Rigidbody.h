#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;
struct EnumTable;
template <class E> struct EnumTraits;

// How AddForce and its relatives read their vector.
enum class ForceMode : int32_t {
    Force = 0,          // newtons, spread over the next step
    Impulse = 1,        // newton-seconds, applied at once
    VelocityChange = 2, // metres per second, applied at once whatever the mass
    Acceleration = 5,   // metres per second squared over the next step, whatever the mass
};

// How the drawn transform of a body is placed between two physics steps.
enum class RigidbodyInterpolation : int32_t {
    None = 0,        // the pose of the last step
    Interpolate = 1, // between the last two steps (one step behind, smooth)
    Extrapolate = 2, // the last step moved on by the velocities
};

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

template <> struct EnumTraits<ForceMode> { static const EnumTable& Table(); };
template <> struct EnumTraits<RigidbodyInterpolation> { static const EnumTable& Table(); };
template <> struct EnumTraits<RigidbodyConstraints> { static const EnumTable& Table(); };

// A simulated body. The colliders on its object and on the children that have no rigidbody of
// their own make its shape; its mass is spread over their volume. Dynamic bodies move the
// transform; kinematic ones follow it (or MovePosition) and push dynamic bodies aside.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return m_Mass; }
    void SetMass(float value);
    // Linear and angular damping per second: each step scales the velocity by 1 - drag * dt.
    float drag() const { return m_Drag; }
    void SetDrag(float value);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value);
    // Switchable at any time; a body turning dynamic starts at rest.
    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyInterpolation interpolation() const { return m_Interpolation; }
    void SetInterpolation(RigidbodyInterpolation value);
    RigidbodyConstraints constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints value);
    // Radians per second; the solver clamps the spin to this every step.
    float maxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float value);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // World axes, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // The pose of the last physics step (the transform may show an interpolated one).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its transform) at once.
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    // Kinematic bodies travel there during the next step, pushing what is in the way; dynamic
    // bodies are teleported there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Relative to the transform, in its rotation frame, in metres (scale excluded). Computed
    // from the colliders unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments of inertia (kg m^2).
    Vector3 inertiaTensor() const;
    // Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);

    // Puts the body to rest until something touches it or it is woken.
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // Applies pending physics changes; false when forces cannot act (inactive or kinematic).
    bool Ready() const;
    void Changed(); // the body must be rebuilt before the next step

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    RigidbodyInterpolation m_Interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    float m_MaxAngularVelocity = 7.0f;

    // Run-time state, owned with the physics world.
    PhysicsWorld* m_World = nullptr;
    std::unique_ptr<btRigidBody> m_Body;
    // Compound of the solid colliders, or empty; null when the body uses its one collider's shape.
    std::unique_ptr<btCollisionShape> m_Shape;
    std::vector<Collider*> m_Solids; // in compound child order
    std::vector<Collider*> m_Triggers;
    Vector3 m_Com;              // body frame origin, in the transform's frame
    Quaternion m_PrincipalRot;  // body frame rotation (principal axes), in the transform's frame
    Vector3 m_Inertia{1, 1, 1}; // principal moments
    Vector3 m_CustomCom;
    bool m_HasCustomCom = false;
    // Transform poses of the last two steps (interpolation) and what the transform shows.
    Vector3 m_PrevPos, m_CurrPos;
    Quaternion m_PrevRot, m_CurrRot;
    Vector3 m_ContactVelocity; // velocity reported to collision callbacks
    Vector3 m_MoveTarget;
    Quaternion m_MoveRotationTarget;
    Vector3 m_SeenScale{1, 1, 1};
    uint64_t m_SeenVersion = 0;
    float m_DampingStep = -1.0f; // step length the damping factors were computed for
    int32_t m_Slot = -1;         // in the world's list of bodies
    int32_t m_InterpolationSlot = -1;
    bool m_Queued = false;
    bool m_InWorld = false;
    bool m_Placed = false; // has a physics pose
    bool m_ShowsCurrent = true;
    bool m_HasMovePosition = false;
    bool m_HasMoveRotation = false;
    bool m_BuiltKinematic = false;
    bool m_HasChildColliders = false; // colliders on descendant objects (tracked for moves)
};

} // namespace engine
