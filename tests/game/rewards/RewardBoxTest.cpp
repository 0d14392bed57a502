// The reward boxes: finish boxes react only in FINISH; a played box credits its coins at once
// and shows its burst a moment later; the win follows 2 s after an opened finish box, 1 s after
// one that does not open, unless the game goes back to PLAY; the scrape-again offer for
// ordinary finish boxes only; skull boxes lose the level and break the chisel; chests open
// their box only while it can be opened.
#include "RewardsFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/chisel/SpiralScrit.h"
#include "game/flow/Objective.h"
#include "game/rewards/ChestScript.h"
#include "game/rewards/IBox.h"
#include "game/rewards/LootBoxScript.h"
#include "game/rewards/PassiveBoxScript.h"
#include "game/rewards/SkullBox.h"

namespace {

using rewardstest::RewardsWorld;

class RewardBoxTest : public RewardsWorld {
protected:
    void SetUp() override {
        RewardsWorld::SetUp();
        Objective::NotifyWin.Add(this, [this] { ++m_Wins; });
    }
    void TearDown() override {
        Objective::NotifyWin.Remove(this);
        RewardsWorld::TearDown();
    }
    // The main scene in PLAY on level 1, with a finish pattern (ordinary or deadly) put down
    // ahead; its boxes have had their first frame.
    LootBoxPatternScript& FinishPattern(const char* path = "templates/rewards/FinishBoxes") {
        OpenMain(1);
        Frames(1);
        LootBoxPatternScript& pattern = SpawnPattern(path);
        pattern.transform().SetPosition(engine::Vector3(0, 0, 200));
        Frames(1);
        return pattern;
    }
    int m_Wins = 0;
};

TEST_F(RewardBoxTest, ASpiralLandingOnAFinishBoxPlaysItOnlyInFinish) {
    LootBoxPatternScript& pattern = FinishPattern();
    IBox* box = pattern.GetBox(2);
    const engine::Vector3 top = box->BoxTransform().position() + engine::Vector3(0, 1.5f, 4.0f);
    const int32_t before = m_Game->Credits();
    for (GameState state : {GameState::PLAY, GameState::FINISH}) {
        SCOPED_TRACE(GameStateName(state));
        SetState(state);
        engine::GameObject& spiral = engine::GameObject::Create("Spiral");
        spiral.AddComponent<SpiralScrit>();
        spiral.transform().SetPosition(top);
        auto& body = spiral.AddComponent<engine::Rigidbody>();
        spiral.AddComponent<engine::BoxCollider>();
        body.SetVelocity(engine::Vector3(0, -5, 0));
        Seconds(0.5f);
        const int32_t coins =
            state == GameState::FINISH ? static_cast<LootBoxScript*>(box)->CoinsInside : 0;
        EXPECT_EQ(m_Game->Credits(), before + coins);
        engine::DestroyImmediate(spiral);
    }
}

TEST_F(RewardBoxTest, AFinishBoxWinsTwoSecondsAfterOpeningOneSecondWhenItDoesNotOpen) {
    struct Case {
        bool opens;
        float wait;
    };
    for (const Case& c : {Case{true, 2.0f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.opens);
        m_Wins = 0;
        LootBoxPatternScript& pattern = FinishPattern();
        SetState(GameState::FINISH);
        IBox* box = pattern.GetBox(1);
        if (c.opens)
            box->PlayOpenable();
        else
            box->PlayUnopenable();
        Seconds(c.wait - 0.1f);
        EXPECT_EQ(m_Wins, 0);
        Seconds(0.2f);
        EXPECT_EQ(m_Wins, 1);
        EXPECT_EQ(State(), GameState::WIN);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(RewardBoxTest, BackToPlayBeforeTheWaitCancelsTheWin) {
    LootBoxPatternScript& pattern = FinishPattern();
    SetState(GameState::FINISH);
    pattern.GetBox(0)->PlayOpenable();
    Seconds(1.0f);
    SetState(GameState::PLAY); // a replayed finish line
    Seconds(3.0f);
    EXPECT_EQ(m_Wins, 0);
}

TEST_F(RewardBoxTest, CoinsAreCreditedAtOnceAndTheirBurstFollowsShortlyAfter) {
    struct Case {
        const char* pattern;
        GameState state;
        float burstDelay;
    };
    for (const Case& c : {Case{"templates/rewards/FinishBoxes", GameState::FINISH, 0.5f},
                          Case{"templates/rewards/TrackBoxesOneRaw", GameState::PLAY, 0.15f}}) {
        SCOPED_TRACE(c.pattern);
        LootBoxPatternScript& pattern = FinishPattern(c.pattern);
        SetState(c.state);
        auto* box = static_cast<LootBoxScript*>(pattern.GetBox(0));
        const int32_t before = m_Game->Credits();
        box->PlayOpenable();
        EXPECT_EQ(m_Game->Credits(), before + box->CoinsInside);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Credits"), before + box->CoinsInside);
        Seconds(c.burstDelay - 0.05f);
        EXPECT_EQ(CoinBursts(), 0);
        Seconds(0.12f);
        EXPECT_EQ(CoinBursts(), 1);
        EXPECT_TRUE(box->BoxLight->enabled());
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(RewardBoxTest, OnlyAnOrdinaryFinishBoxOffersToScrapeAgain) {
    struct Case {
        const char* pattern;
        size_t box;
        const char* cohort;
        AdsMode ads;
        bool offer;
    };
    const char* finish = "templates/rewards/FinishBoxes";
    const char* track = "templates/rewards/TrackBoxesOneRaw";
    for (const Case& c : {Case{finish, 1, "ScrapeAgain", AdsMode::Complete, true},
                          Case{finish, 5, "ScrapeAgain", AdsMode::Complete, false}, // jackpot
                          Case{track, 0, "ScrapeAgain", AdsMode::Complete, false},
                          Case{finish, 1, "ScrapeAgain", AdsMode::None, false}, // no video
                          Case{finish, 1, "", AdsMode::Complete, false}}) {
        SCOPED_TRACE(std::string(c.pattern) + " box " + std::to_string(c.box) + " " + c.cohort);
        SetCohort(c.cohort);
        SetAds(c.ads);
        LootBoxPatternScript& pattern = FinishPattern(c.pattern);
        SetState(GameState::FINISH);
        pattern.GetBox(c.box)->PlayOpenable();
        EXPECT_EQ(State() == GameState::SCRAPE_AGAIN, c.offer);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(RewardBoxTest, WithFrustrationRemovedTwoFinishBoxesBothPayAndBothWin) {
    SetCohort("RemoveFrustrationFeatures");
    LootBoxPatternScript& pattern = FinishPattern();
    SetState(GameState::FINISH);
    const int32_t before = m_Game->Credits();
    auto* a = static_cast<LootBoxScript*>(pattern.GetBox(1));
    auto* b = static_cast<LootBoxScript*>(pattern.GetBox(2));
    a->PlayOpenable();
    ASSERT_TRUE(b->Openable());
    b->PlayOpenable();
    EXPECT_EQ(m_Game->Credits(), before + a->CoinsInside + b->CoinsInside);
    Seconds(2.2f);
    EXPECT_EQ(m_Wins, 2);
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(RewardBoxTest, ASkullBoxLosesTheLevelAndBreaksTheChiselUnlessRevived) {
    for (bool revived : {false, true}) {
        SCOPED_TRACE(revived);
        LootBoxPatternScript& pattern = FinishPattern("templates/rewards/DeadlyFinishBoxes");
        SetState(GameState::FINISH);
        auto* skull = dynamic_cast<PassiveBoxScript*>(pattern.GetBox(1));
        ASSERT_NE(skull, nullptr);
        ASSERT_TRUE(skull->Deadly());
        int losses = 0;
        Objective::NotifyLose.Add(this, [&](float) { ++losses; });
        skull->PlayOpenable(); // wired to the skull's KillChisel
        Seconds(2.4f);
        EXPECT_EQ(losses, 0);
        if (revived) SetState(GameState::PLAY);
        Seconds(0.3f);
        EXPECT_EQ(losses, revived ? 0 : 1);
        if (!revived) {
            EXPECT_EQ(State(), GameState::LOSE);
            EXPECT_EQ(m_Chisel->SkinContainer->transform().localScale(), engine::Vector3::zero());
        }
        // A deadly box of this kind never wins.
        EXPECT_EQ(m_Wins, 0);
        Objective::NotifyLose.Remove(this);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(RewardBoxTest, AChestOpensItsBoxOnlyWhileTheBoxCanBeOpened) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        LootBoxPatternScript& pattern = FinishPattern("templates/rewards/TrackBoxesOneRaw");
        auto* box = static_cast<LootBoxScript*>(pattern.GetBox(0));
        if (locked) pattern.LockAllBoxes();
        engine::GameObject& go = engine::GameObject::Create("Chest");
        auto& chest = go.AddComponent<ChestScript>();
        chest.AssociateBox = &box->gameObject();
        chest.CoinsTogive = 7;
        EXPECT_EQ(chest.Resistance(), 0);
        const int32_t before = m_Game->Credits();
        chest.Break(*m_Chisel);
        EXPECT_EQ(m_Game->Credits(), locked ? before : before + 7 + box->CoinsInside);
        m_World = std::make_unique<engine::World>();
    }
}

} // namespace
