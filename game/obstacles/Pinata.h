#pragma once

#include "engine/core/Ref.h"
#include "game/obstacles/BreakableObstacle.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
} // namespace engine

// A colourful piñata that any spiral bursts into confetti and 10 coins; the chisel outside
// fever crashes on it.
class Pinata : public BreakableObstacle {
public:
    Pinata() : BreakableObstacle(1) {}

    engine::Ref<engine::ParticleSystem> m_ConteffiExplosion; // template
    engine::Ref<engine::GameObject> m_PinataToDestroy;
    engine::Ref<engine::Collider> m_Trigger;
    engine::Ref<engine::GameObject> m_BrokenPinata;
    std::vector<engine::Ref<engine::Rigidbody>> m_RigidbodiesBroken;

    void Break(Breaker& _Breaker) override;

protected:
    void Awake() override;

private:
    // Its coins are paid once, whatever hits the pieces afterwards.
    bool m_IsBroken = false;
};
