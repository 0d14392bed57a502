#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

// A gate across the trunk (cohort "ButtonGate"): its two doors hang kinematic until the button
// on the trunk opens it and knocks them away in the direction of travel.
class GateScript : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> Door1;
    engine::Ref<engine::Rigidbody> Door2;

    void Open();

    static constexpr float c_DoorKick = 10.0f;

protected:
    bool ReceivesUpdates() const override { return false; }
};
