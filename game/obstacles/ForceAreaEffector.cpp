/*
 * Gives a body that enters the volume a new course: the trigger looks up the collider's rigid
 * body, and Redirect notes it in m_TouchedSpiral, then replaces its velocity, rotation and spin. A
 * body already in that list is left alone.
 */
#include "game/obstacles/ForceAreaEffector.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

using engine::Vector3;

void ForceAreaEffector::OnTriggerEnter(engine::Collider& other) {
    if (engine::Rigidbody* body = other.attachedRigidbody()) Redirect(*body);
}

void ForceAreaEffector::Redirect(engine::Rigidbody& body) {
    const bool touched = std::any_of(
        m_TouchedSpiral.begin(), m_TouchedSpiral.end(),
        [&](const engine::Ref<engine::Rigidbody>& seen) { return seen.get() == &body; });
    if (touched) return;
    m_TouchedSpiral.emplace_back(&body);
    // Both magnitudes are read before the setters below overwrite them.
    const float speed = body.velocity().magnitude();
    const float spin = body.angularVelocity().magnitude();
    // This vector is about 1.05 long, so a body arriving at 10 leaves at about 10.5.
    body.SetVelocity(Vector3(-0.15f, 0.3f, 1.0f) * speed);
    const engine::Quaternion rotation =
        engine::Quaternion::LookRotation(Vector3(-0.15f, 0.0f, 1.0f));
    body.SetRotation(rotation);
    // The new spin is 60% of the old one: 10 becomes 6.
    body.SetAngularVelocity(rotation * Vector3::right() * 0.6f * spin);
}
