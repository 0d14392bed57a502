/*
 * Slows whatever rigid body collides with this object by a set share on each world axis, and logs
 * the velocity before and after.
 */
#include "game/obstacles/StopCollisionVelocity.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <sstream>

namespace {

std::string Text(const engine::Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

} // namespace

void StopCollisionVelocity::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    // A collision without a rigid body has no velocity to change.
    if (!body) return;
    const engine::Vector3 before = body->velocity();
    engine::Log::Info("V1 = ", Text(before));
    // A factor of 0 leaves an axis alone and 1 stops it: factors (0.5, 0, 1) turn (4, 2, 6) into
    // (2, 2, 0).
    const engine::Vector3 after(before.x * (1.0f - StopFactors.x),
                                before.y * (1.0f - StopFactors.y),
                                before.z * (1.0f - StopFactors.z));
    body->SetVelocity(after);
    engine::Log::Info("V2 = ", Text(after));
}
