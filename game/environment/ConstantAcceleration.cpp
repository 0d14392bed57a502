#include "game/environment/ConstantAcceleration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void ConstantAcceleration::FixedUpdate() {
    if (!RB) RB = GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = RB.get();
    if (!body) return;
    body->AddForce(Acceleration, engine::ForceMode::Acceleration);
    body->AddForce(transform().TransformDirection(RelativeAcceleration),
                   engine::ForceMode::Acceleration);
}
