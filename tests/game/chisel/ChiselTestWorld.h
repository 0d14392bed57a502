#pragma once

// A small world for the chisel's tests: the state and level managers, a hand-laid track of bare
// trunk sections (so each test places exactly the wood it needs), the camera script, the
// steering surface and the real chisel template. Frames run with a fixed 1/60 s and the pointer
// is scripted.
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/CarvingStats.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/JoystickScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/KestrixSdk.h"
#include "game/publisher/PublisherSettings.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"
#include "game/track/SectionScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace chiseltest {

class ChiselWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                     std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
        std::string pattern = (std::filesystem::temp_directory_path() / "chisel-test-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_Folder / "prefs.sqlite"));
        PublisherSettings::Current() = PublisherSettings{};
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::TweenManager::timeScale = 1.0f;
        CarvingStats::Reset();
        m_World = std::make_unique<engine::World>();
        engine::Random::InitState(5);

        states = &engine::GameObject::Create("GameStateManager").AddComponent<GameStateManager>();
        levels = &engine::GameObject::Create("LevelManager").AddComponent<LevelManagerScript>();
        path = &engine::GameObject::Create("Path").AddComponent<PathScript>();
        levels->CurrentPath = path;
        camera = &engine::GameObject::Create("Camera").AddComponent<CameraScript>();
        joystick = &engine::GameObject::Create("Joystick").AddComponent<JoystickScript>();
    }

    void TearDown() override {
        m_World.reset();
        engine::Resources::Clear();
        engine::PlayerPrefs::Close();
        engine::Input::Reset();
        PublisherSettings::Current() = PublisherSettings{};
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }

    void SetCohort(const std::string& cohort) { PublisherSettings::Current().cohort = cohort; }

    // The chisel from its template, made by the level manager as in the game, at the origin,
    // after its first frame (its Start ran).
    ChiselScript& SpawnChisel() {
        engine::GameObject* tpl = engine::Resources::LoadTemplate("templates/chisel/Chisel");
        EXPECT_NE(tpl, nullptr);
        levels->ChiselRef = tpl ? tpl->GetComponent<ChiselScript>() : nullptr;
        levels->Init();
        chisel = levels->ChiselGroup();
        EXPECT_NE(chisel, nullptr);
        Frames(1);
        return *chisel;
    }

    // A new track element holding one section of `lenght` at world (x, 0, z).
    SectionScript& AddSection(float x, float z, float lenght, float width = 1.0f,
                              bool haveEnd = true) {
        engine::GameObject& element = engine::GameObject::Create("Element", &path->transform());
        element.transform().SetPosition(engine::Vector3(0.0f, 0.0f, z));
        engine::GameObject::Create("MarkerStart", &element.transform());
        engine::GameObject::Create("MarkerEnd", &element.transform())
            .transform()
            .SetLocalPosition(engine::Vector3(0.0f, 0.0f, lenght));
        auto& script = element.AddComponent<PathElementScript>();
        path->PathElements.push_back(&script);
        return AddSectionTo(script, x, z, lenght, width, haveEnd);
    }
    SectionScript& AddSectionTo(PathElementScript& element, float x, float z, float lenght,
                                float width = 1.0f, bool haveEnd = true) {
        engine::GameObject& go = engine::GameObject::Create("Section", &element.transform());
        go.transform().SetPosition(engine::Vector3(x, 0.0f, z));
        auto& section = go.AddComponent<SectionScript>();
        section.Lenght = lenght;
        section.Width = width;
        section.HaveEnd = haveEnd;
        element.Sections.push_back(&section);
        path->CurrentPosXmin = std::min(path->CurrentPosXmin, x);
        path->CurrentPosXmax = std::max(path->CurrentPosXmax, x);
        return section;
    }

    // The coin balance lives on the game controller; it is kept here without running its
    // start-up (menus, level start), which these tests do not need.
    GameScript& AddGameController() {
        engine::GameObject::Create(KestrixSdk::c_ObjectName);
        auto& game = engine::GameObject::Create("GameManager").AddComponent<GameScript>();
        EXPECT_EQ(GameScript::Instance(), &game); // found and kept by the singleton look-up
        game.SetEnabled(false);
        return game;
    }

    void Play() { states->ChangeState(GameState::PLAY); }

    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            if (m_Held && m_Move != engine::Vector2()) {
                m_Pointer += m_Move;
                engine::Input::PointerMove(m_Pointer);
            }
            m_World->Frame(dt);
        }
    }
    // Frames until the blade's world z reaches `z` (at most `limit` frames).
    void RunUntilBladeZ(float z, int limit = 2000) {
        for (int i = 0; i < limit && BladeZ() < z; ++i)
            Frames(1);
    }
    float BladeZ() const { return chisel->ChiselTransform()->position().z; }

    void Press() {
        engine::Input::BeginFrame();
        m_Held = true;
        engine::Input::PointerDown(m_Pointer);
        m_World->Frame(kDt);
    }
    void Release() {
        engine::Input::BeginFrame();
        m_Held = false;
        m_Move = engine::Vector2();
        engine::Input::PointerUp(m_Pointer);
        m_World->Frame(kDt);
    }
    // While held, the pointer moves by this much every frame.
    void Slide(engine::Vector2 perFrame) { m_Move = perFrame; }

    std::filesystem::path m_Folder;
    std::unique_ptr<engine::World> m_World;
    GameStateManager* states = nullptr;
    LevelManagerScript* levels = nullptr;
    PathScript* path = nullptr;
    CameraScript* camera = nullptr;
    JoystickScript* joystick = nullptr;
    ChiselScript* chisel = nullptr;
    engine::Vector2 m_Pointer{270.0f, 300.0f};
    engine::Vector2 m_Move;
    bool m_Held = false;
};

} // namespace chiseltest
