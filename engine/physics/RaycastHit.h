#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The nearest surface a ray met. The pointers are valid until the scene changes.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's rigidbody, or null
    Transform* transform = nullptr; // the rigidbody's transform, else the collider's
};

} // namespace engine
