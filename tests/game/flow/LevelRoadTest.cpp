// The road of a level in the real main scene: start-up, menu, start, defeat with and without a
// revive video, revive, victory, next level, the shop's way back and the back key.
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/RunReport.h"
#include "engine/reflect/Instantiate.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/ForcePreload.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/flow/Objective.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/Kestrix.h"
#include "game/publisher/KestrixSdk.h"
#include "game/rewards/FinishLineScript.h"
#include "game/support/GameTestSupport.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"
#include "game/track/SectionMarkerScript.h"
#include "game/ui/ExitView.h"
#include "game/ui/TurntableViewScript.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/TimeManager.h"

namespace {

using engine::PlayerPrefs;
using gametest::GameWorld;

class LevelRoad : public GameWorld {
protected:
    // The SDK object as the boot scene leaves it, then the main scene; nothing has run a frame.
    void OpenMain(int32_t level = 1) {
        // Stored before the scene loads, so that the level manager finds it. For level 1 the key
        // stays absent, which the manager also reads as level 1.
        if (level != 1) PlayerPrefs::SetInt("Level", level);
        auto& sdk = engine::GameObject::Create(KestrixSdk::c_ObjectName);
        sdk.AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_Game = GameScript::Instance();
        m_States = GameStateManager::Instance();
        m_Levels = LevelManagerScript::Instance();
        m_Scores = ScoreManager::Instance();
        ASSERT_TRUE(m_Game && m_States && m_Levels && m_Scores);
    }
    GameState State() const { return m_States->CurrentState(); }

    // Borrowed from the loaded scene and set by OpenMain only. The boot tests at the end load
    // their scenes themselves, so they leave these null and ask for the instances again.
    GameScript* m_Game = nullptr;
    GameStateManager* m_States = nullptr;
    LevelManagerScript* m_Levels = nullptr;
    ScoreManager* m_Scores = nullptr;
};

TEST_F(LevelRoad, ManagersStartWithTheScene) {
    // Set before the load, so the value can reach initFixedDeltaTime only if TimeManager reads it
    // while the scene starts.
    engine::Time::fixedDeltaTime = 0.025f;
    OpenMain();
    EXPECT_FLOAT_EQ(TimeManager::Instance()->initFixedDeltaTime, 0.025f);
    // Loading alone does not open the menu; that takes the first frame.
    EXPECT_EQ(State(), GameState::START);
}

struct StartCase {
    int32_t level;
    GameState state;
};

class FirstFrame : public LevelRoad, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FirstFrame, FirstTwoLevelsSkipTheMenu) {
    const StartCase c = GetParam();
    OpenMain(c.level);
    Frames(1);
    EXPECT_EQ(State(), c.state);
    const bool started = c.state == GameState::PLAY;
    // Even the levels that skip the menu pass through it: START, IDLE and PLAY follow each other
    // within one frame. From level 3 on the frame ends in IDLE, with START before it.
    EXPECT_EQ(m_States->PreviousState(), started ? GameState::IDLE : GameState::START);
    const auto starts = Calls("StartLevel");
    const auto games = Calls("OnGameStarted");
    // Fatal checks, because the entries are indexed below and an empty list must end the test
    // first.
    ASSERT_EQ(starts.size(), started ? 1u : 0u);
    ASSERT_EQ(games.size(), started ? 1u : 0u);
    if (started) {
        EXPECT_EQ(starts[0]["level"], "L_" + std::to_string(c.level));
        EXPECT_EQ(starts[0]["service"], "Qz.TjManager");
        EXPECT_EQ(games[0]["levelNumber"], std::to_string(c.level));
    }
    EXPECT_EQ(Calls("ShowBanner").size(), 1u);
    // The menu asks for the cross-promotion from level 2 on.
    EXPECT_EQ(Calls("ShowCrossPromo").size(), c.level >= 2 ? 1u : 0u);
}

// Levels 2 and 3 are the two sides of the menu rule, and levels 1 and 2 those of the
// cross-promotion rule.
INSTANTIATE_TEST_SUITE_P(
    Flow, FirstFrame,
    ::testing::Values(StartCase{1, GameState::PLAY}, StartCase{2, GameState::PLAY},
                      StartCase{3, GameState::IDLE}, StartCase{9, GameState::IDLE}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelRoad, MenuTurnsTheRigAndPlacesTheCamera) {
    OpenMain(8);
    engine::Transform* camera = MainCameraTransform();
    // Starts away from the menu's distance of -20, so that the move can be seen.
    camera->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -5.0f));
    Frames(1);
    // Gives the turn and the camera move, both begun by the menu in the frame before, time to
    // finish.
    Seconds(5.0f);
    const engine::Vector3 angles = MainCameraRigRoot()->localEulerAngles();
    EXPECT_NEAR(angles.x, 25.0f, 0.05f);
    // The same heading as -15 degrees.
    EXPECT_NEAR(angles.y, 345.0f, 0.05f);
    EXPECT_NEAR(camera->localPosition().z, -20.0f, 0.01f);
}

TEST_F(LevelRoad, MoveCameraBackCohortKeepsTheCameraDistance) {
    // The cohort has to be in place before the menu opens in the first frame, where the camera
    // move would begin.
    SetCohort("MoveCameraBack");
    OpenMain(3);
    engine::Transform* camera = MainCameraTransform();
    camera->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -5.0f));
    Frames(1);
    EXPECT_TRUE(camera->gameObject().GetComponents<MoveObjectComponent>().empty());
    Seconds(2.0f);
    // Compared exactly: nothing may have written to the distance, not even a move that ends where
    // it began.
    EXPECT_EQ(camera->localPosition().z, -5.0f);
}

TEST_F(LevelRoad, DefeatWithoutVideoEndsTheLevelAtOnce) {
    SetAds(AdsMode::None);
    // A best score lower than the 42 of this run, so the defeat has to replace it both in the
    // manager and in the preferences.
    PlayerPrefs::SetInt("BestScore", 30);
    OpenMain();
    Frames(1);
    m_Scores->SetCurrentScore(42);
    Objective::NotifyLose.Invoke(12.5f);
    EXPECT_EQ(State(), GameState::LOSE);
    // The number passed with the defeat is the obstacle's position, kept for a later revive.
    EXPECT_FLOAT_EQ(m_Levels->LastObstaclePos(), 12.5f);
    const auto fails = Calls("FailLevel");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["level"], "L_1");
    EXPECT_EQ(fails[0]["score"], "42");
    EXPECT_EQ(m_Scores->BestScore(), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 42);
}

TEST_F(LevelRoad, DefeatWithAVideoWaitsForTheReviveChoice) {
    SetAds(AdsMode::Complete);
    OpenMain();
    Frames(1);
    m_Scores->SetCurrentScore(42);
    Objective::NotifyLose.Invoke(30.0f);
    EXPECT_EQ(State(), GameState::LOSE);
    // With a video on offer the same event only changes the state. The failed level and the best
    // score stay unrecorded until the player has chosen, since a revive continues the run.
    EXPECT_TRUE(Calls("FailLevel").empty());
    EXPECT_EQ(m_Scores->BestScore(), 0);

    // The revive button's video completes; the controller revives the player.
    bool watched = false;
    // The callback comes some time after this call, so the locals it captures by reference must
    // live until the wait below is over.
    Kestrix::ShowRewardedVideo([&](bool done) {
        watched = done;
        if (done) m_Game->Revive();
    });
    Seconds(1.2f);
    EXPECT_TRUE(watched);
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(m_States->PreviousState(), GameState::LOSE);
    EXPECT_TRUE(m_Game->DidRevive());
    EXPECT_FALSE(m_Game->FinishMode);
    // A new level starts without a revive.
    m_Game->MainMenu();
    m_Game->StartGame();
    EXPECT_FALSE(m_Game->DidRevive());
}

TEST_F(LevelRoad, DeclinedVideoRecordsTheDefeat) {
    SetAds(AdsMode::Decline);
    OpenMain();
    Frames(1);
    Objective::NotifyLose.Invoke(30.0f);
    // Plays the part of the revive dialog: a refused video reaches the callback as false, and
    // RealGameOver then does the recording that the defeat had put off.
    Kestrix::ShowRewardedVideo([&](bool done) {
        if (done)
            m_Game->Revive();
        else
            m_Game->RealGameOver();
    });
    Seconds(1.0f);
    EXPECT_EQ(State(), GameState::LOSE);
    // Exactly one report: the defeat itself sent none, and RealGameOver sent this one.
    EXPECT_EQ(Calls("FailLevel").size(), 1u);
    EXPECT_FALSE(m_Game->DidRevive());
}

TEST_F(LevelRoad, VictoryAdvancesTheLevelAndTheMenuFollows) {
    OpenMain();
    Frames(1);
    m_Scores->SetCurrentScore(77);
    std::vector<int32_t> levels;
    LevelManagerScript::OnLevelChanged.Add(this, [&](int32_t l) { levels.push_back(l); });
    Objective::NotifyWin.Invoke();
    // Removed right away, as the static event would otherwise keep a handler that refers to the
    // local vector.
    LevelManagerScript::OnLevelChanged.Remove(this);
    EXPECT_EQ(State(), GameState::WIN);
    EXPECT_EQ(levels, std::vector<int32_t>{2});
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    const auto wins = Calls("FinishLevel");
    ASSERT_EQ(wins.size(), 1u);
    // The result is reported for the level just won, although the stored level is already 2.
    EXPECT_EQ(wins[0]["level"], "L_1");
    EXPECT_EQ(wins[0]["score"], "77");

    // Next: back to the menu, which on level 2 shows the cross-promotion.
    m_Game->MainMenu();
    EXPECT_EQ(State(), GameState::IDLE);
    EXPECT_EQ(m_States->PreviousState(), GameState::WIN);
    EXPECT_EQ(Calls("ShowCrossPromo").size(), 1u);
    m_Game->StartGame();
    // Takes the last entry, because the list still holds the start of level 1 from the first
    // frame.
    EXPECT_EQ(Calls("StartLevel").back()["level"], "L_2");
    // The score of the won level carries over as the starting score of the next one.
    EXPECT_EQ(m_Game->InitScore, 77);
}

TEST_F(LevelRoad, ClosingTheShopFromTheMenuGoesStraightIntoPlay) {
    OpenMain(5);
    Frames(1);
    ASSERT_EQ(State(), GameState::IDLE);
    m_States->ChangeState(GameState::SHOP);
    m_Game->MainMenu();
    // Level 5 would normally wait in the menu. Coming from the shop, MainMenu passes through IDLE
    // and goes on into PLAY in the same call, so IDLE is the previous state.
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(m_States->PreviousState(), GameState::IDLE);
    // Without StartGame: no level start is reported.
    EXPECT_TRUE(Calls("StartLevel").empty());
}

TEST_F(LevelRoad, FinishModeLastsUntilTheMenu) {
    OpenMain();
    Frames(1);
    m_Game->FinishLineMode();
    EXPECT_TRUE(m_Game->FinishMode);
    engine::Transform* camera = MainCameraTransform();
    Seconds(6.0f);
    EXPECT_NEAR(camera->localPosition().z, -30.0f, 0.01f);
    // A revive must not end the finish mode, since the player carries on at the finish line; only
    // the return to the menu clears it.
    m_Game->Revive();
    EXPECT_TRUE(m_Game->FinishMode);
    m_Game->MainMenu();
    EXPECT_FALSE(m_Game->FinishMode);
}

TEST_F(LevelRoad, ReviveLaysANewFinishLineOnlyInFinishMode) {
    OpenMain();
    Frames(1);
    m_Levels->FinishSectionRef =
        engine::Resources::LoadTemplate("templates/track/sections/FinishSection");
    ASSERT_TRUE(m_Levels->FinishSectionRef);
    // A finish element with one section, as the track builder lays it.
    engine::GameObject& finish =
        engine::GameObject::CreateIn(engine::World::Current().AssetScene(), "FinishLine");
    auto& element = finish.AddComponent<PathElementScript>();
    // The markers lie at local z 0 and 20, which makes the element 20 units long.
    engine::GameObject::Create("MarkerStart", &finish.transform());
    engine::GameObject::Create("MarkerEnd", &finish.transform())
        .transform()
        .SetLocalPosition({0, 0, 20});
    engine::GameObject::Create("Section1", &finish.transform()).AddComponent<SectionMarkerScript>();
    // CurrentFinishLine refers to a gate script like this one, which is how the loop below can
    // tell that a finish line was laid.
    engine::GameObject::Create("Gate", &finish.transform()).AddComponent<FinishLineScript>();

    // The order matters: finish mode lasts until the menu, which the loop never visits, so running
    // true first would leave it on for the false pass.
    for (bool finishMode : {false, true}) {
        // The level's own track may carry a gate already; what counts is the one laid now.
        FinishLineScript::CurrentFinishLine = nullptr;
        // Each pass gets a track of its own, so nothing laid in the first pass can count in the
        // second.
        engine::GameObject* pathTemplate = engine::Resources::LoadTemplate("templates/track/Path");
        ASSERT_NE(pathTemplate, nullptr);
        PathScript* path = engine::Instantiate(*pathTemplate).GetComponent<PathScript>();
        ASSERT_NE(path, nullptr);
        path->FinishLineRef = &element;
        // Makes this the track that the revive works on, with the finish element built above.
        m_Levels->CurrentPath = path;
        if (finishMode) m_Game->FinishLineMode();
        Objective::NotifyLose.Invoke(5.0f);
        m_Game->Revive();
        EXPECT_EQ(bool(FinishLineScript::CurrentFinishLine), finishMode)
            << "finish mode " << finishMode;
        EXPECT_EQ(State(), GameState::PLAY);
    }
}

TEST_F(LevelRoad, BackKeyOffersTheExitDialog) {
    OpenMain();
    Frames(1);
    PressKey(engine::KeyCode::Escape);
    const auto ads = Calls("ShowInterstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["tag"], "exit_game");
    // Fatal, because the next line goes through the reference.
    ASSERT_TRUE(m_Game->ExitView);
    EXPECT_TRUE(m_Game->ExitView->gameObject().activeSelf());
    // The game stands still behind the dialog.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Held, not pressed again: nothing more.
    Frames(2);
    EXPECT_EQ(Calls("ShowInterstitial").size(), 1u);
}

TEST_F(LevelRoad, BackKeyIsIgnoredWhileTheWheelSpins) {
    OpenMain();
    // The test makes its own wheel, since the back key is held off by a flag on this component.
    auto& wheel = engine::GameObject::Create("Turntable").AddComponent<TurntableViewScript>();
    Frames(1);
    wheel.StartTurntable = true;
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Calls("ShowInterstitial").empty());
    EXPECT_FALSE(m_Game->ExitView->gameObject().activeSelf());
    wheel.StartTurntable = false;
    PressKey(engine::KeyCode::Escape);
    // One advertisement in total: the key press during the spin was dropped, not kept for later.
    EXPECT_EQ(Calls("ShowInterstitial").size(), 1u);
}

// The whole boot: scene 0 makes the SDK object, Preload follows, then Main, which goes into play
// on level 1. This is what `woodcurl --headless --frames 120` does.
TEST_F(LevelRoad, BootGoesThroughPreloadIntoPlay) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Boot"), nullptr);
    Frames(120);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    // The SDK object was made in the boot scene and has to survive both scene changes, while Boot
    // and Preload themselves are gone.
    ASSERT_NE(engine::GameObject::Find("Kestrix"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Preload"), nullptr);
    ASSERT_NE(GameStateManager::Instance(), nullptr);
    EXPECT_EQ(GameStateManager::Instance()->CurrentState(), GameState::PLAY);
    EXPECT_EQ(Calls("StartLevel").size(), 1u);
    EXPECT_EQ(Calls("OnGameStarted").size(), 1u);

    // The report's providers are shared by the whole program: cleared here so only those of
    // GameBoot answer, and again at the end so they don't reach into other tests.
    engine::RunReport::Clear();
    GameBoot::AddReportProviders();
    auto report = nlohmann::json::parse(engine::RunReport::ToJson());
    EXPECT_EQ(report["state"], "PLAY");
    EXPECT_EQ(report["previous_state"], "IDLE");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["score"], 0);
    EXPECT_EQ(report["best_score"], 0);
    EXPECT_EQ(report["credits"], 0);
    EXPECT_EQ(report["cohort"], "");
    engine::RunReport::Clear();
}

TEST_F(LevelRoad, DirectStartOfMainGoesThroughTheBoot) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    // Confirms the starting point: Main was opened without the SDK object, so its presence after
    // the frames shows that the start took the way through the boot.
    EXPECT_EQ(engine::GameObject::Find("Kestrix"), nullptr);
    Frames(120);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    EXPECT_NE(engine::GameObject::Find("Kestrix"), nullptr);
    // Asked for only now, because the detour loads Main a second time and a manager taken from the
    // first load would be gone.
    EXPECT_EQ(GameStateManager::Instance()->CurrentState(), GameState::PLAY);
}

// The first start of the program in Main (a developer's shortcut) is sent through Preload once;
// a start from the boot scene passes through Preload and is not sent back.
TEST_F(LevelRoad, OnlyADirectStartOfMainIsSentThroughPreload) {
    struct Case {
        const char* firstScene;
        size_t forced;
    };
    // The second number is how often the forced preload may be logged: once for a start in Main,
    // not at all for a start in Boot.
    for (const Case c : {Case{"Main", 1u}, Case{"Boot", 0u}}) {
        // Destroyed before the new world is made. Assigning the new one directly would build it
        // while the old one still exists.
        m_World.reset();
        engine::SceneManager::Reset();
        m_World = std::make_unique<engine::World>();
        LocalPublisher::Reset();
        ForcePreload::isForced = true; // the program has just started
        // A new capture for each case, so the count starts at zero.
        engine::LogCapture capture;
        ASSERT_NE(engine::SceneManager::LoadSceneNow(c.firstScene), nullptr);
        Frames(120);
        // Counts afresh on each call, so the same check can be repeated after the second load of
        // Main.
        auto forced = [&] {
            return std::count_if(
                capture.Entries().begin(), capture.Entries().end(),
                [](const auto& e) { return e.message == "Start from Main > Force Preload"; });
        };
        EXPECT_EQ(size_t(forced()), c.forced) << c.firstScene;
        // Cleared on both ways, so the start from Boot uses it up as well without being sent back.
        EXPECT_FALSE(ForcePreload::isForced);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
        ASSERT_NE(GameStateManager::Instance(), nullptr);
        EXPECT_EQ(GameStateManager::Instance()->CurrentState(), GameState::PLAY);
        // Main loaded again later (the shop's fallback) is not sent anywhere.
        engine::SceneManager::LoadScene("Main");
        // LoadScene, unlike LoadSceneNow above, only asks for the scene; the frames let the load
        // happen and would also show a detour.
        Frames(2);
        EXPECT_EQ(size_t(forced()), c.forced);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    }
}

} // namespace
