/*
 * Sets up a pool in Awake, then Update draws an instance at intervals and moves it to this
 * object's position. Nothing here gives instances back, so with m_isLimited the fifth draw reuses
 * the first instance.
 */
#include "game/utilities/PoolGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/utilities/PoolManager.h"

namespace OrvanePackages::Tech {

void PoolGenerator::Awake() {
    m_Transform = &transform();
    m_PoolManager = PoolManager::Instance();
    if (PoolManager* pools = m_PoolManager.get())
        pools->CreatePool("TestPool", m_PoolObject.get(), 4, m_isLimited);
}

void PoolGenerator::Update() {
    const float now = static_cast<float>(engine::Time::time);
    if (now - m_GenerationTime <= c_GenerationRate) return;
    // Stamped before the manager check, so a failed draw also waits out the full interval.
    m_GenerationTime = now;
    PoolManager* pools = m_PoolManager.get();
    if (!pools) return;
    if (engine::GameObject* instance = pools->GetInstance("TestPool"))
        instance->transform().SetPosition(m_Transform->position());
}

} // namespace OrvanePackages::Tech
