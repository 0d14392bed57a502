#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class GameStateManager;

// The trigger on the front of the blade: obstacles it meets during play are reported to the
// chisel. It keeps a level world rotation so its shape does not tilt with the blade.
class ChiselColliderScript : public engine::Component {
public:
    engine::Event<engine::Collider&> OnFrontCollision;
    engine::Ref<engine::Collider> HisCollider;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<GameStateManager> m_StateManager;
};
