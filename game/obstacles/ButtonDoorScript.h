#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine
class GateScript;

// The button on the trunk that opens its gate: whatever enters its trigger presses it down.
class ButtonDoorScript : public engine::Component {
public:
    engine::Ref<GateScript> Gate;
    engine::Ref<engine::GameObject> ExplosionRef;

    void PushButton();

    static constexpr float c_PressDepth = 0.75f;
    static constexpr float c_EffectLifeTime = 3.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    bool ReceivesUpdates() const override { return false; }
};
