// The finish gate and its box patterns: one pattern per gate, the first template on level 1, a
// random one later, the gold list on bonus levels of cohort "Chests"; a replayed gate taking
// over the previous gate's pattern with its jackpot deeper and its skulls shallower; the gate's
// trigger (chisel and spirals); boxes laid end to end; who locks what; confetti's deferred burst.
#include "RewardsFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/chisel/EndOfTheRoadScript.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/ConstantAcceleration.h"
#include "game/flow/MainCamera.h"
#include "game/rewards/ConfettiCanonScript.h"
#include "game/rewards/FinishLineScript.h"
#include "game/rewards/IBox.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"

#include <set>

namespace {

using rewardstest::RewardsWorld;

const char* const kOrdinary = "templates/rewards/FinishBoxes";
const char* const kGold = "templates/rewards/GoldFinishBoxes";
const char* const kDeadly = "templates/rewards/DeadlyFinishBoxes";

class FinishLineTest : public RewardsWorld {
protected:
    // A gate as its element makes it: under an element root that also holds an end of the
    // road, with these template lists, created (and its pattern chosen) when activated.
    FinishLineScript& MakeGate(const std::vector<const char*>& ordinary,
                               const std::vector<const char*>& gold = {kGold}) {
        engine::GameObject& element = engine::GameObject::Create("Element");
        auto& end = engine::GameObject::Create("EndOfTheRoad", &element.transform());
        end.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        end.AddComponent<EndOfTheRoadScript>();
        engine::GameObject& go = engine::GameObject::Create("Gate", &element.transform());
        go.SetActive(false);
        auto& gate = go.AddComponent<FinishLineScript>();
        for (const char* path : ordinary)
            gate.LootBoxPatterns.push_back(engine::Resources::LoadTemplate(path));
        for (const char* path : gold)
            gate.GoldLootBoxPatterns.push_back(engine::Resources::LoadTemplate(path));
        go.SetActive(true);
        return gate;
    }
    static std::string PatternName(const FinishLineScript& gate) {
        return gate.CurrentPattern ? gate.CurrentPattern->gameObject().name : "none";
    }
    static float TemplateDepth(const char* path, size_t box) {
        engine::GameObject* templ = engine::Resources::LoadTemplate(path);
        return templ->transform().children()[box]->gameObject().GetComponent<IBox>()->Depth();
    }
};

TEST_F(FinishLineTest, LevelOneAlwaysGetsTheFirstTemplateLaterLevelsDrawAny) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        engine::PlayerPrefs::SetInt("Level", level);
        OpenMain(level);
        std::set<std::string> seen;
        for (int i = 0; i < 30; ++i) {
            FinishLineScript::CurrentFinishLine = nullptr;
            FinishLineScript& gate = MakeGate({kOrdinary, kGold, kDeadly});
            ASSERT_TRUE(gate.CurrentPattern);
            // One pattern per gate, a child of it, named exactly as its template.
            EXPECT_EQ(gate.CurrentPattern->transform().parent(), &gate.transform());
            gate.CreateLootBoxes(engine::Resources::LoadTemplate(kGold));
            EXPECT_EQ(gate.transform().children().size(), 1u);
            seen.insert(PatternName(gate));
            EXPECT_EQ(FinishLineScript::CurrentFinishLine.get(), &gate);
        }
        if (level == 1)
            EXPECT_EQ(seen, std::set<std::string>{"FinishBoxes"});
        else
            EXPECT_EQ(seen.size(), 3u);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(FinishLineTest, TheGoldListServesOnlyBonusLevelsOfCohortChests) {
    struct Case {
        const char* cohort;
        int level; // the main scene makes level 5 a bonus level
        const char* pattern;
    };
    for (const Case& c : {Case{"Chests", 5, "GoldFinishBoxes"}, Case{"Chests", 6, "FinishBoxes"},
                          Case{"", 5, "FinishBoxes"}}) {
        SCOPED_TRACE(std::string(c.cohort) + " level " + std::to_string(c.level));
        SetCohort(c.cohort);
        OpenMain(c.level);
        FinishLineScript::CurrentFinishLine = nullptr;
        EXPECT_EQ(PatternName(MakeGate({kOrdinary})), c.pattern);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(FinishLineTest, AReplayedGateTakesOverThePatternWithTheJackpotDeeperAndSkullsShallower) {
    OpenMain(3);
    FinishLineScript::CurrentFinishLine = nullptr;
    FinishLineScript& first = MakeGate({kDeadly});
    EndOfTheRoadScript* firstEnd =
        first.transform().parent()->gameObject().GetComponentInChildren<EndOfTheRoadScript>();
    const float jackpot = TemplateDepth(kDeadly, 5), skull = TemplateDepth(kDeadly, 1),
                plain = TemplateDepth(kDeadly, 2);

    for (int replay = 1; replay <= 2; ++replay) {
        SCOPED_TRACE(replay);
        FinishLineScript* previous = FinishLineScript::CurrentFinishLine.get();
        // The new gate's own list holds the same template among others.
        FinishLineScript& gate = MakeGate({kOrdinary, kGold, kDeadly});
        EXPECT_EQ(PatternName(gate), "DeadlyFinishBoxes");
        EXPECT_FALSE(previous->enabled());
        EXPECT_EQ(FinishLineScript::CurrentFinishLine.get(), &gate);
        LootBoxPatternScript& pattern = *gate.CurrentPattern;
        // Three times the template's depth each time, never nine.
        EXPECT_FLOAT_EQ(pattern.GetBox(5)->Depth(), jackpot * 3.0f);
        EXPECT_FLOAT_EQ(pattern.GetBox(1)->Depth(), skull / 3.0f);
        EXPECT_FLOAT_EQ(pattern.GetBox(2)->Depth(), plain);
    }
    EXPECT_TRUE(firstEnd->Stopped);
}

TEST_F(FinishLineTest, AMissingPatternNameFallsBackToTheUsualChoice) {
    OpenMain(1);
    FinishLineScript::CurrentFinishLine = nullptr;
    FinishLineScript& gate = MakeGate({kOrdinary});
    gate.CurrentPattern = nullptr;
    gate.CreateLootBoxes(std::string("NoSuchPattern"));
    EXPECT_EQ(PatternName(gate), "FinishBoxes");
}

TEST_F(FinishLineTest, TheChiselThroughTheGateEndsTheCarvingEveryTimeItEnters) {
    OpenMain(1);
    Frames(1);
    ASSERT_EQ(State(), GameState::PLAY);
    FinishLineScript::CurrentFinishLine = nullptr;
    FinishLineScript& gate = MakeGate({kOrdinary});
    auto& trigger = gate.gameObject().AddComponent<engine::BoxCollider>();
    trigger.SetSize(engine::Vector3(12.0f, 6.0f, 1.0f));
    trigger.SetCenter(engine::Vector3(0.0f, 3.0f, 0.0f));
    int finishLines = 0;
    FinishLineScript::OnFinishLine.Add(this, [&] { ++finishLines; });
    std::vector<GameState> states;
    GameStateManager::OnGameStateChanged.Add(this, [&](GameState s) { states.push_back(s); });

    for (int pass = 1; pass <= 2; ++pass) {
        gate.transform().SetPosition(m_Chisel->transform().position() + engine::Vector3(0, 0, 6));
        m_Chisel->StopMoving = false;
        Seconds(1.5f);
        EXPECT_EQ(finishLines, pass);
        EXPECT_EQ(State(), GameState::FINISH);
    }
    // The second entry changes nothing: the state manager keeps the state it holds.
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::FINISH), 1);
    FinishLineScript::OnFinishLine.Remove(this);
    GameStateManager::OnGameStateChanged.Remove(this);
}

TEST_F(FinishLineTest, ASpiralDriftingThroughTheGateRisesOneAccelerationPerEntryBeforeTheFinish) {
    OpenMain(1);
    FinishLineScript::CurrentFinishLine = nullptr;
    FinishLineScript& gate = MakeGate({kOrdinary});
    gate.gameObject().AddComponent<engine::BoxCollider>().SetSize({12.0f, 6.0f, 1.0f});
    // Off to the side, where the chisel does not drive through it.
    const engine::Vector3 side(40, 0, 0);
    gate.transform().SetPosition(side);
    engine::GameObject& spiral = engine::GameObject::Create("Spiral");
    spiral.AddComponent<SpiralScrit>();
    auto& body = spiral.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    spiral.AddComponent<engine::BoxCollider>();
    Frames(1);
    for (int entry = 1; entry <= 2; ++entry) {
        spiral.transform().SetPosition(side + engine::Vector3(0, 0, -3));
        body.SetVelocity(engine::Vector3(0, 0, 10));
        Seconds(0.6f);
        EXPECT_EQ(spiral.GetComponents<ConstantAcceleration>().size(), size_t(entry));
    }
    const engine::Vector3 a = spiral.GetComponent<ConstantAcceleration>()->Acceleration;
    EXPECT_FLOAT_EQ(a.y, 2.0f * 9.81f);

    // Once past the gate, the spiral dropped there must land on a box: it does not rise.
    m_Game->FinishLineMode();
    spiral.transform().SetPosition(side + engine::Vector3(0, 0, -3));
    body.SetVelocity(engine::Vector3(0, 0, 10));
    Seconds(0.6f);
    EXPECT_EQ(spiral.GetComponents<ConstantAcceleration>().size(), 2u);
}

TEST_F(FinishLineTest, AReplayedFinishPutsTheChiselNoFurtherThanTheNewFinishElement) {
    OpenMain(2);
    Frames(1);
    PathScript* path = m_Levels->CurrentPath.get();
    ASSERT_NE(path, nullptr);
    for (float cameraZ : {30.0f, 5000.0f}) {
        SCOPED_TRACE(cameraZ);
        // The camera where it looked last: at a box, or after a spiral that rolled far away.
        MainCameraRigRoot()->SetPosition(engine::Vector3(0, 0, cameraZ));
        SetState(GameState::FINISH);
        m_Levels->ReplayFinishLine();
        EXPECT_EQ(State(), GameState::PLAY);
        PathElementScript* finish = path->GetLastPathElement();
        ASSERT_EQ(finish->name(), "FinishLine");
        Seconds(1.0f); // the element has flown into place
        const float start = finish->transform().position().z + finish->StartPos;
        const float z = m_Chisel->transform().position().z;
        EXPECT_LE(z, start + 11.0f * 1.0f + 0.5f); // at most a second of driving past it
        if (cameraZ < start) EXPECT_GE(z, cameraZ);
    }
}

TEST_F(FinishLineTest, FinishBoxesLieEndToEndFromThePatternsOrigin) {
    OpenMain(1);
    LootBoxPatternScript& pattern = SpawnPattern(kOrdinary);
    Frames(1);
    float z = 0.0f;
    for (size_t i = 0; i < pattern.Boxes.size(); ++i) {
        IBox* box = pattern.GetBox(i);
        EXPECT_FLOAT_EQ(box->BoxTransform().localPosition().z, z) << "box " << i;
        z += box->Depth();
    }
    // A track pattern keeps its template's places.
    LootBoxPatternScript& track = SpawnPattern("templates/rewards/TrackBoxesThreeRaw");
    Frames(1);
    EXPECT_FLOAT_EQ(track.GetBox(0)->BoxTransform().localPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(track.GetBox(2)->BoxTransform().localPosition().x, 3.0f);
}

TEST_F(FinishLineTest, LockingSparesOnlyTheFinishPatternOfCohortRemoveFrustrationFeatures) {
    struct Case {
        const char* pattern;
        const char* cohort;
        bool locked;
    };
    for (const Case& c :
         {Case{kOrdinary, "", true}, Case{kOrdinary, "RemoveFrustrationFeatures", false},
          Case{"templates/rewards/TrackBoxesThreeRaw", "", true},
          Case{"templates/rewards/TrackBoxesThreeRaw", "RemoveFrustrationFeatures", true}}) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.cohort);
        SetCohort(c.cohort);
        OpenMain(1);
        LootBoxPatternScript& pattern = SpawnPattern(c.pattern);
        Frames(1);
        SetState(GameState::FINISH);
        pattern.LockAllBoxes();
        for (size_t i = 0; i < pattern.Boxes.size(); ++i) {
            EXPECT_EQ(pattern.GetBox(i)->Openable(), !c.locked) << "box " << i;
            EXPECT_EQ(pattern.GetBox(i)->Animable(), !c.locked) << "box " << i;
        }
        pattern.UnLockAllBoxes();
        EXPECT_TRUE(pattern.GetBox(0)->Openable());
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(FinishLineTest, AConfettiCannonFiresOnTheFrameAfterItsDelayNeverWithinTheCall) {
    OpenMain(1);
    struct Case {
        float delay;
        int framesBeforeBurst; // frames of 1/60 s that run before the burst is seen
    };
    for (const Case& c : {Case{0.0f, 1}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.delay);
        engine::GameObject& go = Spawn("templates/rewards/ConfettiCanon");
        auto& canon = *go.GetComponent<ConfettiCanonScript>();
        auto* burst = go.GetComponentInChildren<engine::ParticleSystem>(true);
        Frames(1);
        canon.Delay = c.delay;
        canon.Fire();
        canon.Fire(); // a second request does not restart the wait
        EXPECT_FALSE(burst->IsPlaying());
        Frames(c.framesBeforeBurst - 1);
        EXPECT_FALSE(burst->IsPlaying());
        Frames(1);
        EXPECT_TRUE(burst->IsPlaying());
        EXPECT_FALSE(canon.FireRequested);
    }
}

} // namespace
