/*
 * Pushes a rigid body with two accelerations in each physics step, looking the body up when RB is
 * empty.
 */
#include "game/environment/ConstantAcceleration.h"

#include "engine/physics/Rigidbody.h"

void ConstantAcceleration::FixedUpdate() {
    if (!RB) RB = GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = RB.get();
    if (!body) return;
    body->AddForce(Acceleration, engine::ForceMode::Acceleration);
    body->AddRelativeForce(RelativeAcceleration, engine::ForceMode::Acceleration);
}
