/*
 * Breaks a ramp for the chisel and holds the burst that the piñata shares. IsForceBreaker lets the
 * chisel through the strength rule, Break makes sure the burst happens once, and BurstIntoPieces
 * pays, swaps the models and throws the pieces. It takes the pieces as a list, which Awake must
 * have filled beforehand.
 */
#include "game/obstacles/Ramp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/chisel/ChiselScript.h"
#include "game/environment/FxManager.h"
#include "game/flow/GameScript.h"
#include "game/obstacles/ObstacleStats.h"

using engine::Vector3;

void Ramp::Awake() {
    BreakableObstacle::Awake();
    m_RigidbodiesBroken.clear();
    if (m_RampBroken)
        for (engine::Rigidbody* body :
             m_RampBroken->GetComponentsInChildren<engine::Rigidbody>(true))
            m_RigidbodiesBroken.emplace_back(body);
}

bool Ramp::IsForceBreaker(Breaker& _Breaker) {
    // The cast gives null for a breaker that is not a ChiselScript. A chisel of strength 1 fails
    // against the resistance of 100 but passes here.
    return dynamic_cast<ChiselScript*>(&_Breaker) != nullptr;
}

void Ramp::Break(Breaker&) {
    if (m_IsBroken) return;
    // Set ahead of the burst, so a further call stops at the check above and pays nothing.
    m_IsBroken = true;
    if (m_Trigger) m_Trigger->SetEnabled(false);
    BurstIntoPieces(*this, m_RampToDestroy.get(), m_RampBroken.get(), m_RigidbodiesBroken);
    ObstacleStats::CountBreak("ramp");
}

void Ramp::BurstIntoPieces(engine::Component& obstacle, engine::GameObject* intact,
                           engine::GameObject* broken,
                           const std::vector<engine::Ref<engine::Rigidbody>>& pieces) {
    // The credit does not hang on the effect: without an FxManager the 10 coins are still paid.
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + c_Coins);
    const Vector3 below = obstacle.transform().position() - obstacle.transform().up() * 5.0f;
    if (FxManager* fx = FxManager::Instance())
        if (engine::ParticleSystem* burst = fx->CreateCoinGenerator(below, c_Coins)) burst->Play();
    if (intact) intact->SetActive(false);
    // The pieces are switched on before the impulses, so these reach bodies that already take part
    // in the simulation.
    if (broken) broken->SetActive(true);
    for (const engine::Ref<engine::Rigidbody>& pieceRef : pieces) {
        engine::Rigidbody* piece = pieceRef.get();
        if (!piece) continue;
        const float u1 = engine::Random::Range(-0.5f, 0.5f);
        const float u2 = engine::Random::Range(5.0f, 10.0f);
        const float u3 = engine::Random::Range(-0.5f, 0.5f);
        const float u4 = engine::Random::Range(-10.0f, 10.0f);
        // The throw follows the world's forward axis, not the ramp's. With u1 = 0.5 and u2 = 10
        // the impulse is 10 forward and 5 to the right.
        piece->AddForce((Vector3::forward() + Vector3::right() * u1) * u2,
                        engine::ForceMode::Impulse);
        // u4 can have either sign, so pieces turn both ways, and one with a value near 0 barely
        // spins.
        piece->AddTorque((Vector3::forward() + Vector3::up() * u3) * u4,
                         engine::ForceMode::Impulse);
    }
}
