#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// Keeps its object's rigid body awake, so that a body resting still keeps reporting contacts.
// It removes itself from an object without a rigid body.
class NeverSleep : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> RB;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
