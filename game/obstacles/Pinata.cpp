/*
 * Bursts the piñata once into pieces, coins and confetti. Awake gathers the rigid bodies of the
 * broken model, and Break passes them to Ramp::BurstIntoPieces, which pays the coins and swaps the
 * looks. Confetti, vibration, sound and the count follow here. Who broke it plays no part.
 */
#include "game/obstacles/Pinata.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/obstacles/ObstacleStats.h"
#include "game/obstacles/Ramp.h"

void Pinata::Awake() {
    // This override replaces the inherited Awake, so the base step runs only because it is called
    // here.
    BreakableObstacle::Awake();
    m_RigidbodiesBroken.clear();
    if (m_BrokenPinata)
        for (engine::Rigidbody* body :
             m_BrokenPinata->GetComponentsInChildren<engine::Rigidbody>(true))
            m_RigidbodiesBroken.emplace_back(body);
}

void Pinata::Break(Breaker&) {
    if (m_IsBroken) return;
    m_IsBroken = true;
    if (m_Trigger) m_Trigger->SetEnabled(false);
    Ramp::BurstIntoPieces(*this, m_PinataToDestroy.get(), m_BrokenPinata.get(),
                          m_RigidbodiesBroken);
    // Measured along the piñata's own up axis, so the point tilts with it; BurstIntoPieces starts
    // its coins from the same point.
    const engine::Vector3 below = transform().position() - transform().up() * 5.0f;
    if (m_ConteffiExplosion) {
        engine::ParticleSystem& confetti = engine::Instantiate(
            *m_ConteffiExplosion, below, engine::Quaternion::identity(), nullptr);
        confetti.Play();
        // The confetti has no parent to go away with, so it gets its own 2 second limit.
        engine::Destroy(confetti.gameObject(), 2.0f);
    }
    VibrationsScript::Vibrate(HapticTypes::HeavyImpact);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Sounds::LOOTBOX, transform().position(), 1.0f, 0.8f);
    ObstacleStats::CountBreak("pinata");
}
