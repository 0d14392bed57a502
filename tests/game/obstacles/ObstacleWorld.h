#pragma once

// The chisel's small world plus what obstacles lean on: a folder of tiny content written by the
// test (broken looks, bricks), the effects manager with its pools, the sound manager, the spare
// lives, and the counters of the run report reset for each test.
#include "game/chisel/ChiselTestWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/chisel/Breaker.h"
#include "game/chisel/ChiselLivesManager.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/FxManager.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/Objective.h"
#include "game/obstacles/IBreakable.h"
#include "game/obstacles/ObstacleStats.h"
#include "game/utilities/PoolManager.h"

#include <fstream>
#include <string>
#include <vector>

namespace obstacletest {

class ObstacleWorld : public chiseltest::ChiselWorld {
protected:
    void SetUp() override {
        ChiselWorld::SetUp();
        std::filesystem::create_directories(m_Folder / "content");
        engine::Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                     std::filesystem::path(WOODCURL_BIN_DIR) / "generated",
                                     m_Folder / "content"});
        VibrationsScript::Reset();
        ObstacleStats::Reset();
        // The hold-off compares with the game clock: start each test well past its origin.
        engine::Time::time = 100.0;
        Breaker::OnBreak.Add(this, [this](Breaker& b, IBreakable& o) {
            breaks.push_back({&b, &o});
        });
        Objective::NotifyLose.Add(this, [this](float endPos) { loses.push_back(endPos); });
        Objective::NotifyWin.Add(this, [this] { ++wins; });
    }

    void TearDown() override {
        Breaker::OnBreak.Remove(this);
        Objective::NotifyLose.Remove(this);
        Objective::NotifyWin.Remove(this);
        ChiselWorld::TearDown();
    }

    // Writes a template into the test's content folder and loads it.
    engine::GameObject& Template(const std::string& name, const std::string& json) {
        std::ofstream(m_Folder / "content" / (name + ".json")) << json;
        engine::GameObject* t = engine::Resources::LoadTemplate(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    // A body-less object with a component, placed at `position`.
    template <class T> T& Make(const std::string& name, engine::Vector3 position = {}) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(position);
        return go.AddComponent<T>();
    }

    // A spiral as a breaker: strength 1, or 2 once big.
    SpiralScrit& Spiral(bool big, engine::Vector3 position = {}) {
        SpiralScrit& s = Make<SpiralScrit>("Spiral", position);
        if (big) s.SetIsBigSpiral(true);
        return s;
    }

    FxManager& Effects(const std::string& brickLayout = {}) {
        engine::GameObject::Create("PoolManager").AddComponent<OrvanePackages::Tech::PoolManager>();
        FxManager& fx = Make<FxManager>("FxManager");
        if (!brickLayout.empty()) {
            fx.m_BrokenWallRef = &Template("BrokenWallLayout", brickLayout);
            fx.m_BrickRef = &Template("TestBrick", R"({"name": "Brick",
                "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}, {"type": "Brick"}]})");
        }
        fx.Init();
        return fx;
    }

    struct BreakRecord {
        Breaker* breaker;
        IBreakable* broken;
    };
    std::vector<BreakRecord> breaks;
    std::vector<float> loses;
    int wins = 0;
};

} // namespace obstacletest
