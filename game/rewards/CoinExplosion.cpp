/*
 * Restarts its particles and a fresh return timer whenever the object is enabled, because a pooled
 * object is reused rather than created anew.
 */
#include "game/rewards/CoinExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/utilities/PoolManager.h"

void CoinExplosion::Awake() {
    m_ParticleSystem = GetComponentInChildren<engine::ParticleSystem>(true);
}

void CoinExplosion::OnEnable() {
    if (!m_ParticleSystem) m_ParticleSystem = GetComponentInChildren<engine::ParticleSystem>(true);
    if (m_ParticleSystem) m_ParticleSystem->Play();
    // The object comes in as a Ref parameter, not a capture: the coroutine keeps its parameters
    // after the lambda is gone, and the Ref can be tested after the wait.
    StartCoroutine([](engine::Ref<CoinExplosion> self) -> engine::Routine {
        co_await engine::WaitForSeconds{4.0f};
        if (self) self->Hide();
    }(this));
}

void CoinExplosion::OnDisable() {
    if (m_ParticleSystem) m_ParticleSystem->Stop();
}

void CoinExplosion::Hide() {
    if (auto* pools = OrvanePackages::Tech::PoolManager::Instance())
        pools->FreeInstance(c_CoinCollectPool, gameObject());
}
