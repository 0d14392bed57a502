// Fever: a long spiral charges it from level 4 on only (and never in cohort
// "ContreControlV1_5"), and the built-in player carves the long run that opens those levels
// through the charge; a release within the 3 s charge cancels it; once running it gives the
// chisel strength 20 and its speed, adds plain track ahead, and when its time is up it waits for
// the spiral in progress to be released; stopping it when it is off does nothing; the gauge.
#include "../rewards/RewardsFixture.h"

#include "engine/core/Time.h"
#include "game/chisel/AutoPlayer.h"
#include "game/chisel/SpiralScrit.h"
#include "game/fever/FeverScript.h"
#include "game/fever/FeverStats.h"
#include "game/flow/MainCamera.h"
#include "game/track/PathScript.h"

namespace {

using rewardstest::RewardsWorld;

class FeverTest : public RewardsWorld {
protected:
    // Plays with the built-in player until `until` holds or `seconds` have passed.
    template <class F> bool PlayUntil(float seconds, F until) {
        for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
            engine::Input::BeginFrame();
            m_Player.Feed(frame);
            m_World->Frame(kDt);
            if (until()) return true;
        }
        return false;
    }
    void StartLevel(int32_t level) {
        OpenMain(level);
        Frames(1);
        if (State() == GameState::IDLE) m_Game->StartGame(); // from level 3 the menu waits
        ASSERT_EQ(State(), GameState::PLAY);
    }
    AutoPlayer m_Player;
};

TEST_F(FeverTest, ALongSpiralChargesTheFeverFromLevelFourOnOnlyAndNotPastTheGate) {
    struct Case {
        int32_t level;
        const char* cohort;
        bool pastTheGate;
        bool charges;
    };
    for (const Case& c : {Case{3, "", false, false}, Case{4, "", false, true},
                          Case{4, "ContreControlV1_5", false, false}, Case{6, "", true, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.cohort + (c.pastTheGate ? " finish" : ""));
        SetCohort(c.cohort);
        StartLevel(c.level);
        // Past the gate the built-in player carves the opening to 5 units before its end.
        if (c.pastTheGate) m_Game->FinishLineMode();
        bool longSpiral = false;
        const bool charged = PlayUntil(40.0f, [&] {
            if (m_Chisel->CurrentSpiral && m_Chisel->CurrentSpiral->GetTotalLenght() > 25.0f)
                longSpiral = true;
            return bool(m_Chisel->FeverEffect) || (c.pastTheGate && m_Chisel->StopMoving);
        });
        EXPECT_TRUE(charged || longSpiral) << "no spiral long enough was carved";
        EXPECT_EQ(bool(m_Chisel->FeverEffect), c.charges);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(FeverTest, ThePlayerStartsAFeverOnTheLongRunThatOpensEveryLevelFromFour) {
    for (int32_t level : {4, 8}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        const int64_t fevers = FeverStats::feverCount;
        // The opening run is carved from its start: the charge begins about 2 s in.
        EXPECT_TRUE(PlayUntil(12.0f, [&] { return m_Chisel->IsFeverON(); }));
        EXPECT_EQ(FeverStats::feverCount, fevers + 1);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(FeverTest, AReleaseWithinTheChargeCancelsItHoldingThroughStartsTheFever) {
    for (float held : {2.9f, 3.1f}) {
        SCOPED_TRACE(held);
        StartLevel(1);
        m_Chisel->StartLoadingFever();
        ASSERT_TRUE(m_Chisel->FeverEffect);
        engine::Ref<engine::GameObject> effect = m_Chisel->FeverEffect;
        m_Chisel->StartLoadingFever(); // ignored while a charge is live
        EXPECT_EQ(m_Chisel->FeverEffect.get(), effect.get());
        Seconds(held);
        m_Chisel->StopLoadingFever();
        Seconds(1.0f);
        EXPECT_EQ(m_Chisel->IsFeverON(), held > 3.0f);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(FeverTest, FeverGivesStrengthTwentyAndItsSpeedAndAddsPlainTrack) {
    StartLevel(1);
    PathScript* path = m_Levels->CurrentPath.get();
    const size_t before = path->PathElements.size();
    const int64_t fevers = FeverStats::feverCount;
    m_Chisel->StartFever();
    Frames(1);
    EXPECT_EQ(m_Chisel->Strength, 20);
    EXPECT_FLOAT_EQ(m_Chisel->GetSpeed(), m_Chisel->FeverSpeed);
    EXPECT_EQ(FeverStats::feverCount, fevers + 1);
    const int k = int(std::floor(m_Chisel->FeverSpeed * m_Chisel->FeverDuration / 12.0f)) - 1;
    EXPECT_EQ(path->PathElements.size(), before + size_t(k));
    EXPECT_TRUE(m_Chisel->CurrentSpeedWave);
    EXPECT_TRUE(m_Chisel->CurrentSpeedTrails);
    m_Chisel->StopFever();
    Frames(1);
    EXPECT_EQ(m_Chisel->Strength, 0);
    EXPECT_FLOAT_EQ(m_Chisel->Speed, m_Chisel->SpeedMax);
    EXPECT_FALSE(m_Chisel->CurrentSpeedWave);
}

TEST_F(FeverTest, TheFeverNeverEndsInTheMiddleOfACut) {
    StartLevel(1);
    m_Chisel->StartFever();
    // Carve until the fever's time is up while a spiral is being carved.
    const bool prolonged = PlayUntil(60.0f, [&] { return m_Chisel->MustStopFever; });
    ASSERT_TRUE(prolonged);
    EXPECT_TRUE(m_Chisel->IsFeverON());
    EXPECT_TRUE(m_Chisel->IsDigging());
    // It ends with that spiral's release.
    const bool ended = PlayUntil(60.0f, [&] { return !m_Chisel->IsFeverON(); });
    ASSERT_TRUE(ended);
    EXPECT_FALSE(m_Chisel->CurrentSpiral);
}

TEST_F(FeverTest, StoppingAFeverThatIsOffLeavesTheCameraAlone) {
    StartLevel(1);
    Seconds(1.0f);
    engine::Transform* camera = MainCameraTransform();
    const engine::Vector3 before = camera->localPosition();
    m_Chisel->StopFever();
    Seconds(1.0f);
    EXPECT_EQ(camera->localPosition(), before);
}

TEST_F(FeverTest, TheGaugeStaysWithinZeroAndOneAndAnswersOnlyWhenFull) {
    OpenMain(1);
    Frames(1);
    FeverScript* gauge = FeverScript::Instance.get();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->IsHidden);
    int clicks = 0;
    gauge->FeverClickEvent.AddListener(this, [&] { ++clicks; });
    for (float v : {-2.0f, 0.5f, 7.0f}) {
        gauge->SetFeverValue(v, 0.0f);
        EXPECT_GE(gauge->GetFeverValue(), 0.0f);
        EXPECT_LE(gauge->GetFeverValue(), 1.0f);
        gauge->FeverButtonClick();
    }
    EXPECT_EQ(clicks, 1);
    gauge->AddToFever(-0.25f);
    EXPECT_FLOAT_EQ(gauge->GetFeverValue(), 0.75f);
}

} // namespace
