#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen from the collider receiving the callback.
struct ContactPoint {
    Vector3 point;        // world position, midway between the two surfaces
    Vector3 normal;       // unit, pointing from the other collider towards this one
    float separation = 0; // distance between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter / Stay / Exit receive: the other side of a touching pair. The pointers
// are valid for the duration of the call only.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // its rigidbody; null for a static collider
    GameObject* gameObject = nullptr; // the other rigidbody's object, else the collider's
    Transform* transform = nullptr;   // the transform of that object
    // The other side's velocity minus this side's, both taken just before the step that
    // produced the contact (so an impact reports the closing speed, not the speed after it).
    Vector3 relativeVelocity;
    // Sum of the impulses the solver applied to this side in the step (zero for triggers' peers
    // that do not respond and for Exit).
    Vector3 impulse;
    std::vector<ContactPoint> contacts; // empty for Exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

} // namespace engine
