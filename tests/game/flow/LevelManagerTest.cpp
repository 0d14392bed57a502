// The level manager: level number, bonus levels, length to dig, progress and the finish line,
// the track it builds and replaces, the chisel it makes, stops and revives, and the run's count
// of track elements. The bare manager where the rule is its own, the real main scene where it
// works with the track, the chisel and the camera.
#include "game/flow/LevelManagerScript.h"
#include "game/rewards/FinishLineScript.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/AutoPlayer.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/CarvingStats.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainCamera.h"
#include "game/flow/Objective.h"
#include "game/flow/RunStats.h"
#include "game/publisher/KestrixSdk.h"
#include "game/support/GameTestSupport.h"
#include "game/track/LevelSections.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"

#include <algorithm>
#include <set>

namespace {

using engine::PlayerPrefs;
using engine::Vector3;
using gametest::GameWorld;

class Levels : public GameWorld {
protected:
    LevelManagerScript& Make() {
        auto& go = engine::GameObject::Create("LevelManager");
        go.SetActive(false);
        auto& levels = go.AddComponent<LevelManagerScript>();
        levels.LenghtToDig.keys = {{1.0f, 100.0f}, {3.0f, 100.0f}};
        levels.LenghtToDigSimplerLevelABtest.keys = {{1.0f, 40.0f}, {3.0f, 40.0f}};
        go.SetActive(true);
        return levels;
    }
};

TEST_F(Levels, LevelIsAtLeastOne) {
    LevelManagerScript& levels = Make();
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    levels.SetCurrentLevel(-5);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    PlayerPrefs::SetInt("Level", 0);
    EXPECT_EQ(Make().CurrentLevel(), 1); // a damaged stored value
    PlayerPrefs::SetInt("Level", 12);
    EXPECT_EQ(Make().CurrentLevel(), 12);
}

TEST_F(Levels, BonusLevelsComeAtTheirInterval) {
    LevelManagerScript& levels = Make();
    levels.FirstBonusLevel = 5;
    levels.IntervalBonusLevel = 5;
    for (int32_t level : {1, 4, 6, 9, 11}) {
        levels.SetCurrentLevel(level);
        EXPECT_FALSE(levels.IsLevelBonus()) << level;
    }
    for (int32_t level : {5, 10, 15}) {
        levels.SetCurrentLevel(level);
        EXPECT_TRUE(levels.IsLevelBonus()) << level;
    }
}

TEST_F(Levels, LengthToDigFollowsTheCohort) {
    const std::vector<std::pair<std::string, float>> cases = {{"", 100.0f},
                                                              {"ShorterLevels", 75.0f},
                                                              {"ShorterLevels35", 65.0f},
                                                              {"Nails", 100.0f},
                                                              {"SimplerLevel", 40.0f}};
    for (const auto& [cohort, length] : cases) {
        SetCohort(cohort);
        EXPECT_FLOAT_EQ(Make().GetLenghtToDig(), length) << cohort;
    }
}

TEST_F(Levels, InfiniteLevelComesAfterTheLastDesignedOne) {
    LevelManagerScript& levels = Make();
    EXPECT_EQ(levels.GetMaxLevel(), 0); // no catalogue
    EXPECT_EQ(levels.InfiniteLevel(), 1);

    // A catalogue whose elements name levels out of order, one of them none.
    engine::GameObject& catalogue =
        engine::GameObject::CreateIn(engine::World::Current().AssetScene(), "Catalogue");
    auto& sections = catalogue.AddComponent<LevelSections>();
    for (std::vector<int32_t> list : {std::vector<int32_t>{3, 7, 2}, {}, {5}}) {
        auto& element = engine::GameObject::CreateIn(engine::World::Current().AssetScene(), "E")
                            .AddComponent<PathElementScript>();
        element.Levels = list;
        sections.PathElements.emplace_back(element);
    }
    levels.LevelSections = &sections;
    EXPECT_EQ(levels.GetMaxLevel(), 7);
    EXPECT_EQ(levels.GetInfiniteLevel(), 8);

    levels.LevelSections = engine::Resources::LoadTemplate("LevelSections/LevelSections")
                               ->GetComponent<LevelSections>();
    EXPECT_EQ(levels.GetMaxLevel(), 40); // the game's catalogue designs levels 1 to 40
}

TEST_F(Levels, ProgressWithoutATrackIsKeptButNotShown) {
    LevelManagerScript& levels = Make();
    int progressEvents = 0;
    LevelManagerScript::OnProgress.Add(this, [&](float) { ++progressEvents; });
    levels.AddToRecoveredLenght(5.0f);
    levels.AddToRecoveredLenght(2.5f);
    LevelManagerScript::OnProgress.Remove(this);
    EXPECT_FLOAT_EQ(levels.LenghtRecovered(), 7.5f);
    EXPECT_EQ(progressEvents, 0);
}

TEST_F(Levels, MissingTemplatesAreReportedAndChangeNothing) {
    LevelManagerScript& levels = Make();
    engine::LogCapture capture;
    int completed = 0;
    LevelManagerScript::OnInitCompleted.Add(this, [&](LevelManagerScript&) { ++completed; });
    levels.Init();
    LevelManagerScript::OnInitCompleted.Remove(this);
    EXPECT_EQ(levels.ChiselGroup(), nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no chisel template (ChiselRef)"));

    // A track template without its PathScript.
    levels.PathRef = &engine::GameObject::CreateIn(engine::World::Current().AssetScene(), "Bare");
    EXPECT_EQ(levels.GetPath(nullptr), nullptr);
    levels.AddPath();
    EXPECT_FALSE(levels.CurrentPath);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "(PathRef) has no PathScript"));
    levels.RemovePath(); // nothing to remove
    levels.ResetPath();
    EXPECT_FALSE(levels.CurrentPath);
}

// ------------------------------------------------------------------ in the main scene

class MainLevel : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        CarvingStats::Reset();
        RunStats::Reset();
        engine::Random::InitState(7);
    }

    // The SDK object as the boot leaves it, then the main scene; nothing has run a frame.
    void OpenMain(int32_t level = 1) {
        if (level != 1) PlayerPrefs::SetInt("Level", level);
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_Game = GameScript::Instance();
        m_States = GameStateManager::Instance();
        m_Levels = LevelManagerScript::Instance();
        ASSERT_TRUE(m_Game && m_States && m_Levels);
        m_Chisel = m_Levels->ChiselGroup();
        ASSERT_NE(m_Chisel, nullptr);
    }
    GameState State() const { return m_States->CurrentState(); }
    PathScript* Path() const { return m_Levels->CurrentPath.get(); }

    // Frames played by the built-in player, as `--autoplay carve` does.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            m_Player.Feed(++m_Frame);
            m_World->Frame(kDt);
        }
    }

    static int FinishLines(const PathScript& path) {
        return int(std::count_if(path.PathElements.begin(), path.PathElements.end(),
                                 [](const auto& e) { return e && e->name() == "FinishLine"; }));
    }

    GameScript* m_Game = nullptr;
    GameStateManager* m_States = nullptr;
    LevelManagerScript* m_Levels = nullptr;
    ChiselScript* m_Chisel = nullptr;
    AutoPlayer m_Player;
    int64_t m_Frame = 0;
};

TEST_F(MainLevel, StartUpMakesOneChiselAndPointsTheCameraAtIt) {
    int completed = 0;
    LevelManagerScript::OnInitCompleted.Add(this, [&](LevelManagerScript&) { ++completed; });
    OpenMain(3);
    LevelManagerScript::OnInitCompleted.Remove(this);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(&m_Chisel->gameObject(), &m_Levels->ChiselRef->gameObject()); // a copy
    EXPECT_EQ(engine::FindObjectsOfType<ChiselScript>().size(), 1u);
    CameraScript* camera = CameraScript::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Target.get(), &m_Chisel->transform());
    EXPECT_EQ(MainCameraRigRoot()->position(), Vector3::zero());
}

TEST_F(MainLevel, TheMenuBuildsTheTrackOfTheLevel) {
    OpenMain(3);
    EXPECT_FALSE(m_Levels->CurrentPath);
    Frames(1);
    ASSERT_EQ(State(), GameState::IDLE);
    ASSERT_NE(Path(), nullptr);
    EXPECT_FLOAT_EQ(Path()->LenghtToDig, m_Levels->LenghtToDig.Evaluate(3.0f));
    EXPECT_EQ(Path()->LevelSections.get(), m_Levels->LevelSections.get());
    EXPECT_FALSE(Path()->PathElements.empty());
    EXPECT_EQ(Path()->transform().position(), Vector3::zero());
    EXPECT_EQ(m_Levels->LenghtRecovered(), 0.0f);
}

TEST_F(MainLevel, EveryMenuReplacesTheTrackAlsoAfterTheShop) {
    OpenMain(3);
    Frames(1);
    engine::Ref<PathScript> first = Path();
    ASSERT_TRUE(first);
    // The chisel has travelled 30 units when the player leaves for the shop.
    m_Chisel->transform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    m_Levels->SetLenghtRecovered(12.0f);
    m_States->ChangeState(GameState::SHOP);
    m_Game->MainMenu();

    ASSERT_NE(Path(), first.get());
    ASSERT_NE(Path(), nullptr);
    // The old track moved back with the chisel, which is at the origin with the camera rig.
    EXPECT_FLOAT_EQ(first->transform().position().z, -30.0f);
    EXPECT_EQ(m_Chisel->transform().position(), Vector3::zero());
    EXPECT_EQ(MainCameraRigRoot()->position(), Vector3::zero());
    EXPECT_EQ(m_Levels->LenghtRecovered(), 0.0f);
    // ... sinks, and is gone after 2 s.
    Seconds(1.5f);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->transform().position().y, -20.0f, 0.5f);
    Seconds(0.6f);
    EXPECT_FALSE(first);
    EXPECT_EQ(Path()->transform().position(), Vector3::zero());
}

struct FinishCase {
    int32_t level;
    // Carved lengths as multiples of the level's length to dig, in order, and whether the
    // finish line must be on the track after each.
    std::vector<std::pair<float, bool>> steps;
};

class FinishLine : public MainLevel, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishLine, IsLaidOnceWhenTheLevelIsComplete) {
    const FinishCase c = GetParam();
    OpenMain(c.level);
    Frames(1);
    if (State() == GameState::IDLE) m_Game->StartGame(); // from level 3 the menu waits
    ASSERT_EQ(State(), GameState::PLAY);
    const float toDig = Path()->LenghtToDig;
    ASSERT_GT(toDig, 0.0f);
    std::vector<float> progress;
    LevelManagerScript::OnProgress.Add(this, [&](float p) { progress.push_back(p); });
    float carved = 0.0f;
    for (const auto& [ratio, finished] : c.steps) {
        m_Levels->AddToRecoveredLenght(ratio * toDig - carved);
        carved = ratio * toDig;
        EXPECT_EQ(FinishLines(*Path()), finished ? 1 : 0) << "after carving " << ratio;
        ASSERT_FALSE(progress.empty());
        EXPECT_FLOAT_EQ(progress.back(), ratio);
    }
    LevelManagerScript::OnProgress.Remove(this);
    EXPECT_EQ(progress.size(), c.steps.size());
}

INSTANTIATE_TEST_SUITE_P(
    Flow, FinishLine,
    ::testing::Values(
        // Level 1 is ended by its own track, whose last element carries the gate: past 70
        // times its length to dig the progress is complete, but that gate is already laid.
        FinishCase{1,
                   {{0.5f, false}, {1.0f, false}, {2.0f, false}, {70.0f, false}, {71.0f, false}}},
        FinishCase{2, {{0.5f, false}, {1.0f, true}, {1.5f, true}, {3.0f, true}}},
        FinishCase{7, {{0.99f, false}, {1.2f, true}, {2.0f, true}}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The chisel, played by the built-in player, carves level 2 until the finish line comes; fever
// carving is not counted.
TEST_F(MainLevel, CarvingFillsTheProgressUntilTheFinishLine) {
    OpenMain(2);
    Play(1);
    ASSERT_EQ(State(), GameState::PLAY);
    const float toDig = Path()->LenghtToDig;
    float lastProgress = -1.0f;
    LevelManagerScript::OnProgress.Add(this, [&](float p) { lastProgress = p; });
    float before = 0.0f;
    int frames = 0;
    while (!FinishLineScript::CurrentFinishLine && frames < 60 * 60) {
        before = m_Levels->LenghtRecovered();
        Play(1);
        ++frames;
    }
    LevelManagerScript::OnProgress.Remove(this);
    ASSERT_TRUE(FinishLineScript::CurrentFinishLine) << "carved " << m_Levels->LenghtRecovered();
    // Laid in the frame that brought the carved length to the length to dig.
    EXPECT_LT(before, toDig);
    EXPECT_GE(m_Levels->LenghtRecovered(), toDig);
    EXPECT_FLOAT_EQ(lastProgress, m_Levels->LenghtRecovered() / toDig);
    EXPECT_NEAR(m_Levels->LenghtRecovered(), CarvingStats::carvedLength, 1e-3f);
    Play(120);
    EXPECT_EQ(FinishLines(*Path()), 1);

    // Carving in fever makes shavings but no progress.
    m_Chisel->FeverON = true;
    const float recovered = m_Levels->LenghtRecovered();
    const float carved = CarvingStats::carvedLength;
    Play(240);
    EXPECT_GT(CarvingStats::carvedLength, carved + 1.0f);
    EXPECT_EQ(m_Levels->LenghtRecovered(), recovered);
}

TEST_F(MainLevel, DefeatStopsTheChiselAndTheReviveSetsItPastTheObstacle) {
    SetAds(AdsMode::Complete); // a video is offered: the level waits for the revive
    OpenMain(1);
    Play(120);
    m_Chisel->SetSpeed(m_Chisel->SpeedMax);
    Objective::NotifyLose.Invoke(40.0f);
    ASSERT_EQ(State(), GameState::LOSE);
    EXPECT_TRUE(m_Chisel->StopMoving);
    EXPECT_FLOAT_EQ(m_Chisel->Speed, m_Chisel->SpeedMin);
    EXPECT_FALSE(m_Chisel->CurrentSpiral);
    const float stoppedAt = m_Chisel->transform().position().z;
    Frames(30);
    EXPECT_EQ(m_Chisel->transform().position().z, stoppedAt);

    m_Game->Revive();
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_FLOAT_EQ(m_Chisel->transform().position().z, 41.0f);
    EXPECT_FALSE(m_Chisel->StopMoving);
    Frames(30);
    EXPECT_GT(m_Chisel->transform().position().z, 41.0f);
}

TEST_F(MainLevel, ReplayingTheFinishLineDropsItFromAboveAndPlays) {
    OpenMain(3);
    Frames(1);
    ASSERT_EQ(State(), GameState::IDLE);
    MainCameraRigRoot()->SetPosition(Vector3(0.0f, 0.0f, 25.0f));
    m_Levels->ReplayFinishLine();
    EXPECT_EQ(State(), GameState::PLAY);
    ASSERT_EQ(FinishLines(*Path()), 1);
    const auto line = std::find_if(Path()->PathElements.begin(), Path()->PathElements.end(),
                                   [](const auto& e) { return e && e->name() == "FinishLine"; });
    EXPECT_GT((*line)->transform().localPosition().y, 10.0f); // above its place, flying in
    EXPECT_EQ(m_Chisel->transform().position(),
              Vector3(0.0f, 0.0f, MainCameraTransform()->parent()->position().z));
}

TEST_F(MainLevel, TrackElementsAreCountedAsLaidAndAsDestroyed) {
    OpenMain(1);
    Play(60 * 20);
    PathScript* path = Path();
    const int64_t live = int64_t(path->PathElements.size());
    EXPECT_GT(RunStats::trackElementsDestroyed, 0);
    EXPECT_EQ(RunStats::trackElementsCreated - RunStats::trackElementsDestroyed, live);

    // One laid inside the track (as the fever does) counts too.
    const int64_t created = RunStats::trackElementsCreated;
    ASSERT_NE(path->InsertPathElement(1, ComingFrom::TOP, 0.25f, 0.25f, 0.0f, 0.0f), nullptr);
    Frames(1);
    EXPECT_EQ(RunStats::trackElementsCreated, created + 1);

    // The elements of a replaced track are destroyed with it.
    const int64_t total = RunStats::trackElementsCreated;
    m_Game->MainMenu();
    Seconds(2.5f);
    EXPECT_EQ(RunStats::trackElementsCreated - RunStats::trackElementsDestroyed,
              int64_t(Path()->PathElements.size()));
    EXPECT_GT(RunStats::trackElementsCreated, total); // the new track's
}

TEST(RunStats, PeakResidentSizeFollowsWhatTheProcessTouched) {
    const int64_t before = RunStats::PeakRssKb();
    ASSERT_GT(before, 0);
    // 64 MiB written page by page: the peak can only have grown by about that much.
    std::vector<char> block(size_t(64) << 20);
    for (size_t i = 0; i < block.size(); i += 4096)
        block[i] = char(i);
    const int64_t after = RunStats::PeakRssKb();
    EXPECT_GE(after, before);
    EXPECT_GE(after, 60 * 1024);
    EXPECT_EQ(block[4096], char(4096));
}

} // namespace
