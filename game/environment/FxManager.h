#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/SingletonMB.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine
namespace OrvanePackages::Tech {
class PoolManager;
}

// The effects: coin bursts, coin-collect sparkles, the bricks of broken walls (pooled), the
// "perfect" effect and sign.
class FxManager : public SingletonMB<FxManager> {
public:
    engine::Ref<engine::ParticleSystem> m_CoinCollectRef;
    engine::Ref<engine::ParticleSystem> m_CoinGenerator;
    engine::Ref<engine::GameObject> m_BrokenWallRef;
    engine::Ref<engine::GameObject> m_BrickRef;
    engine::Ref<engine::GameObject> m_PerfectRef;
    engine::Ref<engine::GameObject> m_PerfectSignRef;

    static constexpr const char* c_BrickPool = "Brick";
    static constexpr const char* c_CoinCollectPool = "CoinCollect";
    static constexpr int c_CoinCollectCount = 50;
    static constexpr int c_BrickCount = 140;

    // Called once by the game controller: the pools, and the brick layout of a broken wall.
    void Init();
    // A copy of the coin burst at _Pos bursting _NbCoins coins at once; the caller plays it.
    engine::ParticleSystem* CreateCoinGenerator(engine::Vector3 _Pos, int _NbCoins);
    void CoinCollectFx(engine::Vector3 _Pos);
    void Perfect(engine::Vector3 _Pos);
    engine::GameObject* SignPerfect(engine::Transform& _Parent, engine::Vector3 _LocalPos);
    // Lays the bricks of a broken wall from the pool where the wall stands; they fall under
    // physics and go back to the pool by themselves.
    void BreakWall(engine::Transform& _WallTrans);

    const std::vector<engine::Vector3>& OriginalBrickPositions() const {
        return m_OriginalBrickPos;
    }

protected:
    bool ReceivesUpdates() const override { return false; }

private:
    std::vector<engine::Vector3> m_OriginalBrickPos;
    engine::Ref<OrvanePackages::Tech::PoolManager> m_PoolManager;
};
