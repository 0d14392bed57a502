#pragma once

#include "engine/core/Ref.h"
#include "game/obstacles/BreakableObstacle.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

// A wooden ramp that only the chisel breaks (whatever its strength): it bursts into planks and
// pays 10 coins. Spirals bounce off it.
class Ramp : public BreakableObstacle {
public:
    Ramp() : BreakableObstacle(100) {}

    engine::Ref<engine::GameObject> m_RampToDestroy;
    engine::Ref<engine::Collider> m_Trigger;
    engine::Ref<engine::GameObject> m_RampBroken;
    std::vector<engine::Ref<engine::Rigidbody>> m_RigidbodiesBroken;

    void Break(Breaker& _Breaker) override;
    bool IsForceBreaker(Breaker& _Breaker) override;

    // Shared with the piñata: 10 coins and a burst of them below the obstacle, the intact look
    // swapped for the pieces, which are thrown forward with a random spin.
    static void BurstIntoPieces(engine::Component& obstacle, engine::GameObject* intact,
                                engine::GameObject* broken,
                                const std::vector<engine::Ref<engine::Rigidbody>>& pieces);
    static constexpr int32_t c_Coins = 10;

protected:
    void Awake() override;

private:
    // Its coins are paid once, whatever hits the pieces afterwards.
    bool m_IsBroken = false;
};
