// The reward wheel in the real main scene: the sector under the pointer, the spin's length in
// physics time, the callback after the stop, and the start button's road through the wheel.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/RunStats.h"
#include "game/publisher/KestrixSdk.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TrySkinController.h"
#include "game/ui/TurntablePointer.h"
#include "game/ui/TurntableViewScript.h"
#include "game/ui/ViewStartGameButton.h"

namespace {

using namespace shoptest;

// Checks the angle arithmetic of the reward wheel on its own, then the whole wheel inside the
// loaded Main scene. The scene tests share a fixture that opens Main with a chosen ad outcome. A
// tap asks for the video, a watched one leads to a spin, and the static OnVideoCompleted hands the
// result on. Tests that watch or route that result set the callback before they start the wheel.
TEST(TurntableSector, IsSevenMinusTheEighthOfTheTurnThePointerStandsIn) {
    struct Case {
        float angle;
        int32_t sector;
    };
    // 202 / 45 is 4.49, so four whole eighths are passed and 7 - 4 gives 3. Angles beyond one turn
    // wrap: -10 counts as 350. A value a hair under a boundary counts as on it: 44.99999 gives 6,
    // 44.9 still 7.
    for (const Case& c :
         {Case{10, 7}, Case{350, 0}, Case{45, 6}, Case{0, 7}, Case{44.9f, 7}, Case{202, 3},
          Case{315, 0}, Case{359.99f, 0}, Case{-10, 0}, Case{370, 7}, Case{44.99999f, 6}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(TurntableViewScript::SectorIndex(c.angle), c.sector);
    }
}

class Wheel : public ShopWorld {
protected:
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // without that they would run on with null pointers.
    void OpenMain(AdsMode ads) {
        SetAds(ads);
        content = GameContent();
        engine::PlayerPrefs::SetInt("Level", 5);
        Open();
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        Frames(3);
        m_Wheel = TurntableViewScript::Instance.get();
        m_Tries = TrySkinController::Instance();
        ASSERT_TRUE(m_Wheel && m_Tries && m_Wheel->m_Pointer);
        ASSERT_FALSE(m_Wheel->gameObject().activeSelf());
    }
    GameState State() const { return GameStateManager::Instance()->CurrentState(); }
    TurntableViewScript* m_Wheel = nullptr;
    TrySkinController* m_Tries = nullptr;
};

TEST_F(Wheel, ASpinLastsOnePointSixToTwoPointFourSecondsOfPhysicsWhateverTheFrameRate) {
    ASSERT_NO_FATAL_FAILURE(OpenMain(AdsMode::Complete));
    int stops = 0;
    TurntableViewScript::OnVideoCompleted = [&](bool won) { stops += won ? 1 : 0; };
    for (float dt : {1.0f / 20, 1.0f / 60, 1.0f / 144}) {
        for (int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << "dt " << dt << " seed " << seed);
            engine::Random::InitState(seed);
            m_Wheel->Show();
            m_Wheel->TurntableStart();
            ASSERT_TRUE(m_Wheel->StartTurntable);
            const float spin = m_Wheel->timer;
            EXPECT_GE(spin, 1.6f);
            EXPECT_LE(spin, 2.4f);
            int steps = 0;
            for (int frame = 0; m_Wheel->StartTurntable && frame < 1000; ++frame) {
                const float before = m_Wheel->RotateZAngle;
                Frames(1, dt);
                // A frame may run no physics step or several, so they are counted from the angle:
                // one step takes off 24 degrees, and a drop of 48 counts as two.
                steps += int(std::lround((before - m_Wheel->RotateZAngle) / 24.0f));
            }
            const float physics = steps * engine::Time::fixedDeltaTime;
            // The stop falls on the first step that reaches the drawn length. With steps of 0.02
            // s, a spin of 1.61 s would take 81 of them, 1.62 s.
            EXPECT_GE(physics, spin);
            EXPECT_LE(physics, spin + engine::Time::fixedDeltaTime + 1e-4f);
            EXPECT_EQ(
                m_Tries->selectedPrefabIndex,
                TurntableViewScript::SectorIndex(m_Wheel->m_Pointer->transform().eulerAngles().z));
            // Lets this round's delayed callback arrive before the next Show, so that nine rounds
            // count nine wins.
            Seconds(0.6f);
        }
    }
    EXPECT_EQ(stops, 9);
}

TEST_F(Wheel, TheCallbackComesHalfASecondAfterTheStop) {
    ASSERT_NO_FATAL_FAILURE(OpenMain(AdsMode::Complete));
    std::vector<bool> calls;
    TurntableViewScript::OnVideoCompleted = [&](bool won) { calls.push_back(won); };
    m_Wheel->Show();
    m_Wheel->TurntableStopAction();
    Seconds(0.4f);
    EXPECT_TRUE(calls.empty());
    Seconds(0.2f);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_TRUE(m_Tries->IsTrySkin);
}

TEST_F(Wheel, AWatchedVideoSpinsTheWheelAndStartsTheLevelInATrySkin) {
    ASSERT_NO_FATAL_FAILURE(OpenMain(AdsMode::Complete));
    ASSERT_TRUE(ViewStartGameButton::WantsRewardWheel());
    auto* start = engine::FindObjectOfType<ViewStartGameButton>(true);
    ASSERT_TRUE(start);
    const int64_t worn = RunStats::trySkinsWorn;
    engine::ui::PointerEventData press;
    start->OnPointerDown(press);
    EXPECT_TRUE(m_Wheel->gameObject().activeSelf());
    EXPECT_EQ(State(), GameState::IDLE);
    m_Wheel->UseImmediatelyAction();
    // Leaves room for the video, the longest spin of 2.4 s and the half second before the
    // callback.
    Seconds(4.0f);
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_TRUE(m_Tries->IsTrySkin);
    EXPECT_FALSE(m_Wheel->gameObject().activeSelf());
    EXPECT_EQ(RunStats::trySkinsWorn, worn + 1) << "the run report's try_skins_worn";
}

TEST_F(Wheel, AFailedOrDeclinedVideoStartsTheLevelWithoutATrySkin) {
    ASSERT_NO_FATAL_FAILURE(OpenMain(AdsMode::Decline));
    auto* start = engine::FindObjectOfType<ViewStartGameButton>(true);
    ASSERT_TRUE(start);
    // No press on the start button precedes this, so the test itself joins the wheel's result to
    // the button.
    TurntableViewScript::OnVideoCompleted = [start](bool c) { start->OnRewardedVideoCompleted(c); };
    m_Wheel->Show();
    const int64_t worn = RunStats::trySkinsWorn;
    m_Wheel->UseImmediatelyAction();
    m_Wheel->UseImmediatelyAction(); // a second tap while the video is on its way
    Seconds(2.0f);
    EXPECT_EQ(Calls("ShowRewardedVideo").size(), size_t{1});
    EXPECT_EQ(RunStats::trySkinsWorn, worn);
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_FALSE(m_Tries->IsTrySkin);
    EXPECT_FALSE(m_Wheel->gameObject().activeSelf());
}

} // namespace
