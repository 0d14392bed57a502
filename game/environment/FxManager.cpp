/*
 * Spawns the game's visual effects, either from pools or as timed copies of prefabs. Init has to
 * run first for the pooled ones: it creates the coin sparkle and brick pools and records where the
 * bricks sit in the broken wall prefab. BreakWall later replays that layout at a real wall. Until
 * Init has found a pool manager, CoinCollectFx and BreakWall do nothing.
 */
#include "game/environment/FxManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/VibrationsScript.h"
#include "game/publisher/Kestrix.h"
#include "game/utilities/PoolManager.h"

using engine::Vector3;
using OrvanePackages::Tech::PoolManager;

void FxManager::Init() {
    m_PoolManager = PoolManager::Instance();
    if (PoolManager* pools = m_PoolManager.get()) {
        if (m_CoinCollectRef)
            pools->CreatePool(c_CoinCollectPool, &m_CoinCollectRef->gameObject(),
                              c_CoinCollectCount, true);
        if (m_BrickRef) pools->CreatePool(c_BrickPool, m_BrickRef.get(), c_BrickCount, false);
    }
    // Cleared first so that a second Init does not double the layout. Children without a Rigidbody
    // are not counted as bricks.
    m_OriginalBrickPos.clear();
    if (m_BrokenWallRef)
        for (engine::Transform* child : m_BrokenWallRef->transform().children())
            if (child->GetComponent<engine::Rigidbody>())
                m_OriginalBrickPos.push_back(child->localPosition());
}

engine::ParticleSystem* FxManager::CreateCoinGenerator(Vector3 _Pos, int _NbCoins) {
    if (!m_CoinGenerator) return nullptr;
    engine::ParticleSystem& burst =
        engine::Instantiate(*m_CoinGenerator, _Pos, engine::Quaternion::identity(), nullptr);
    // The edits below go to the copy, so the prefab keeps its own burst. Just the first burst is
    // rewritten; further ones on the prefab stay as they are.
    if (burst.bursts.empty()) burst.bursts.emplace_back();
    engine::ParticleBurst& first = burst.bursts.front();
    first.time = 0.0f;
    first.count = _NbCoins;
    first.cycleCount = 1;
    first.repeatInterval = 0.01f;
    // Gone once its last coin has fallen, so bursts do not pile up over a session.
    engine::Destroy(burst.gameObject(),
                    burst.startDelay + burst.duration + burst.startLifetime.constantMax + 1.0f);
    // The pointer is good only until the timed removal: no delay, a duration of 2 s and a lifetime
    // of 1 s give 4 s.
    return &burst;
}

void FxManager::CoinCollectFx(Vector3 _Pos) {
    if (PoolManager* pools = m_PoolManager.get())
        if (engine::GameObject* sparkle = pools->GetInstance(c_CoinCollectPool))
            sparkle->transform().SetPosition(_Pos);
}

void FxManager::Perfect(Vector3 _Pos) {
    // Players outside this cohort get neither the effect nor the vibration.
    if (Kestrix::GetPlayerCohort() != "Perfect" || !m_PerfectRef) return;
    engine::GameObject& effect =
        engine::Instantiate(*m_PerfectRef, _Pos + Vector3::forward() * 7.5f,
                            engine::Quaternion::AngleAxis(180.0f, Vector3::up()), nullptr);
    VibrationsScript::Vibrate(HapticTypes::LightImpact);
    engine::Destroy(effect, 2.0f);
}

engine::GameObject* FxManager::SignPerfect(engine::Transform& _Parent, Vector3 _LocalPos) {
    if (!m_PerfectSignRef) return nullptr;
    engine::GameObject& sign = engine::Instantiate(*m_PerfectSignRef, &_Parent, false);
    // Unlike the effect in Perfect, the sign gets no timed removal here; the caller receives it
    // and decides.
    sign.transform().SetLocalPosition(_LocalPos);
    return &sign;
}

void FxManager::BreakWall(engine::Transform& _WallTrans) {
    PoolManager* pools = m_PoolManager.get();
    if (!pools) return;
    const Vector3 origin = _WallTrans.position();
    const engine::Quaternion rotation = _WallTrans.rotation();
    for (const Vector3& p : m_OriginalBrickPos) {
        engine::GameObject* brick = pools->GetInstance(c_BrickPool);
        // A null from the pool leaves out this one brick and the rest are still placed.
        if (!brick) continue;
        // The wall's scale plays no part. A brick at (1, 0, 0) on a wall at (10, 0, 0) turned 180
        // degrees about up lands at (9, 0, 0).
        brick->transform().SetPosition(origin + rotation * p);
        brick->transform().SetRotation(rotation);
    }
}
