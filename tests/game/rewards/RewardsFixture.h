#pragma once

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/KestrixSdk.h"
#include "game/rewards/LootBoxPatternScript.h"
#include "game/support/GameTestSupport.h"

#include <string>

namespace rewardstest {

// The main scene of a level (nothing has run a frame yet), with its managers and chisel at
// hand, and helpers that put reward content from the game's own templates into it.
class RewardsWorld : public gametest::GameWorld {
protected:
    void OpenMain(int32_t level = 1) {
        engine::PlayerPrefs::SetInt("Level", level);
        auto& sdk = engine::GameObject::Create(KestrixSdk::c_ObjectName);
        sdk.AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_Game = GameScript::Instance();
        m_States = GameStateManager::Instance();
        m_Levels = LevelManagerScript::Instance();
        ASSERT_TRUE(m_Game && m_States && m_Levels);
        m_Chisel = m_Levels->ChiselGroup();
        ASSERT_NE(m_Chisel, nullptr);
    }
    GameState State() const { return m_States->CurrentState(); }
    void SetState(GameState state) { m_States->ChangeState(state); }

    // A copy of a template of the game at the world origin (or under `parent`).
    engine::GameObject& Spawn(const std::string& path, engine::Transform* parent = nullptr) {
        engine::GameObject* templ = engine::Resources::LoadTemplate(path);
        EXPECT_NE(templ, nullptr) << path;
        return engine::Instantiate(*templ, parent);
    }
    LootBoxPatternScript& SpawnPattern(const std::string& path) {
        return *Spawn(path).GetComponent<LootBoxPatternScript>();
    }

    // Coin bursts the effects manager made (copies of its coin-burst template).
    int CoinBursts() const {
        int n = 0;
        for (engine::ParticleSystem* p : engine::FindObjectsOfType<engine::ParticleSystem>())
            if (p->gameObject().name == "CoinBurst" && !p->IsDestroying()) ++n;
        return n;
    }

    GameScript* m_Game = nullptr;
    GameStateManager* m_States = nullptr;
    LevelManagerScript* m_Levels = nullptr;
    ChiselScript* m_Chisel = nullptr;
};

} // namespace rewardstest
