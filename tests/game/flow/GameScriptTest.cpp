/*
 * Checks the rules of the game controller against a handful of managers built in code, without
 * loading a scene. Settings and credits go through the stored preferences, which the tests read
 * back, or change behind the controller's back to see that the stored value is the one used. Gains
 * of credits end in a recording helper, and carved lengths end in the score manager. The claim
 * button is followed from its template through the clone that slides in, is pressed or hidden, and
 * is destroyed.
 */
#include "game/flow/GameScript.h"

#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/KestrixSdk.h"
#include "game/rewards/BalanceScript.h"
#include "game/rewards/CurrencyHelper.h"
#include "game/rewards/MultiplicatorScript.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/MoveObjectComponent.h"

namespace {

using engine::PlayerPrefs;
using gametest::GameWorld;

// Records each amount and does not call the base class, so a test sees exactly which gains the
// controller reported and in what order.
class RecordingCurrencyHelper : public CurrencyHelper {
public:
    void AddMoney(int32_t amount) override { gains.push_back(amount); }
    std::vector<int32_t> gains;
};

// A game controller with the few managers these rules read, built in code.
class Controller : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        m_Scores = &engine::GameObject::Create("Scores").AddComponent<ScoreManager>();
        m_Levels = &engine::GameObject::Create("Levels").AddComponent<LevelManagerScript>();
        auto& holder = engine::GameObject::Create("GameManager");
        // The helper sits on the same object as the controller and is added before it. No test
        // passes it over, so the controller has to find it by itself.
        m_Helper = &holder.AddComponent<RecordingCurrencyHelper>();
        m_Game = &holder.AddComponent<GameScript>();
    }

    ScoreManager* m_Scores = nullptr;
    LevelManagerScript* m_Levels = nullptr;
    RecordingCurrencyHelper* m_Helper = nullptr;
    GameScript* m_Game = nullptr;
};

TEST_F(Controller, FreshInstallReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(m_Game->Credits(), 0);
    EXPECT_TRUE(m_Game->Sound());
    EXPECT_TRUE(m_Game->Vibration());
    EXPECT_EQ(m_Levels->CurrentLevel(), 1);
    EXPECT_EQ(m_Scores->BestScore(), 0);
    // The getters above have all run by now, so this shows that reading a default does not store
    // it.
    for (const char* key : {"Credits", "SoundsStatus", "VibrationsStatus", "Level", "BestScore"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(Controller, SettingsAreStoredUnderTheirKeys) {
    std::vector<bool> vibrationHeard;
    // The event is static and the handler holds a reference to a local vector, so it has to be
    // removed before the test ends.
    GameScript::OnVibrationChanged.Add(this, [&](bool v) { vibrationHeard.push_back(v); });
    m_Game->SetSound(false);
    m_Game->SetVibration(false);
    GameScript::OnVibrationChanged.Remove(this);
    // The fallback of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsStatus", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("VibrationsStatus", -1), 0);
    EXPECT_EQ(vibrationHeard, std::vector<bool>{false});
    m_Game->SetSound(true);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsStatus", -1), 1);
    // A stored value wins over the cache (another controller, a later run).
    PlayerPrefs::SetInt("VibrationsStatus", 1);
    EXPECT_TRUE(m_Game->Vibration());
    PlayerPrefs::SetInt("SoundsStatus", 0);
    EXPECT_FALSE(m_Game->Sound());
}

TEST_F(Controller, CreditsReportOnlyGainsAndNeverGoBelowZero) {
    std::vector<int32_t> heard;
    GameScript::OnCreditsChanged.Add(this, [&](int32_t v) { heard.push_back(v); });
    // From 0 the steps are +10, +15, -20 and a request for -3, which is clamped to 0. The helper
    // hears just the two gains, as differences, while the event hears all four resulting balances.
    m_Game->SetCredits(10);
    m_Game->SetCredits(25);
    m_Game->SetCredits(5);
    m_Game->SetCredits(-3);
    GameScript::OnCreditsChanged.Remove(this);
    EXPECT_EQ(m_Helper->gains, (std::vector<int32_t>{10, 15}));
    EXPECT_EQ(heard, (std::vector<int32_t>{10, 25, 5, 0}));
    EXPECT_EQ(m_Game->Credits(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Credits", -1), 0);
}

TEST_F(Controller, CreditsGainIsCountedFromTheStoredBalance) {
    // The balance is changed directly in storage. A gain counted from a cached 0 would be reported
    // as 45 instead of 5.
    PlayerPrefs::SetInt("Credits", 40);
    m_Game->SetCredits(45);
    EXPECT_EQ(m_Helper->gains, std::vector<int32_t>{5});
    EXPECT_EQ(PlayerPrefs::GetInt("Credits"), 45);
}

TEST_F(Controller, InitCameraAngleTurnsAtLevelEight) {
    // Levels 7 and 8 are the two sides of the switch: only the second angle changes, from -20 to
    // -15.
    m_Levels->SetCurrentLevel(7);
    EXPECT_EQ(m_Game->InitCameraAngle(), engine::Vector3(25.0f, -20.0f, 0.0f));
    m_Levels->SetCurrentLevel(8);
    EXPECT_EQ(m_Game->InitCameraAngle(), engine::Vector3(25.0f, -15.0f, 0.0f));
}

// One run of AddPoints calls. `lengths` and `scores` go together by index and need the same number
// of entries; the scores are running totals, not the gain of each call.
struct PointsCase {
    const char* name;
    int32_t level;
    int32_t multiplicator; // 0: no multiplicator in the scene
    std::vector<float> lengths;
    std::vector<int32_t> scores; // after each call
};

class AddPoints : public Controller, public ::testing::WithParamInterface<PointsCase> {};

// A unit pays when it begins, not when it is full. Four pieces of 0.3 add up to 0.3, 0.6, 0.9 and
// 1.2, so the second point comes with the fourth piece. At level 3 a length of 2.5 has begun three
// units and pays 9, 2.9 adds nothing and 3.1 begins the fourth, giving 12.
TEST_P(AddPoints, APointAsEachUnitBegins) {
    const PointsCase& c = GetParam();
    m_Levels->SetCurrentLevel(c.level);
    // Without a multiplicator object the factor is 1. With 3 at level 4 each unit pays 4 * 3 = 12.
    if (c.multiplicator > 0)
        engine::GameObject::Create("Multiplicator")
            .AddComponent<MultiplicatorScript>()
            .Multiplicator = c.multiplicator;
    for (size_t i = 0; i < c.lengths.size(); ++i) {
        m_Game->AddPoints(c.lengths[i]);
        EXPECT_EQ(m_Scores->CurrentScore(), c.scores[i]) << "after call " << i;
    }
    // PreviousLenghtPoint may lead LenghtPoint by less than one unit and may not fall behind it,
    // whatever the sizes of the pieces.
    EXPECT_GE(m_Game->PreviousLenghtPoint, m_Game->LenghtPoint);
    EXPECT_LT(m_Game->PreviousLenghtPoint - m_Game->LenghtPoint, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, AddPoints,
    ::testing::Values(PointsCase{"ThirdsOfAUnit", 1, 0, {0.3f, 0.3f, 0.3f, 0.3f}, {1, 1, 1, 2}},
                      PointsCase{"WholeUnits", 1, 0, {1.0f, 1.0f, 0.0f}, {1, 2, 2}},
                      PointsCase{"ManyUnitsAtOnce", 3, 0, {2.5f, 0.4f, 0.2f}, {9, 9, 12}},
                      PointsCase{"TimesLevelAndMultiplicator", 4, 3, {0.1f, 1.0f}, {12, 24}},
                      PointsCase{"NothingCarved", 2, 0, {0.0f}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, LevelScoreCountsFromTheStartOfTheLevel) {
    m_Scores->SetCurrentScore(120);
    m_Game->InitScore = 100;
    EXPECT_EQ(m_Game->GetLevelScore(), 20);
}

TEST_F(Controller, ClaimButtonAndCaptionSlideInAndOut) {
    // The templates of the claim button and the caption, as a scene would give them.
    auto& button = engine::GameObject::Create("ClaimButton");
    // The template's height is where the clone starts and where it returns: it slides from -1000
    // to 0 when shown and back when hidden.
    button.transform().SetLocalPosition(engine::Vector3(0.0f, -1000.0f, 0.0f));
    button.SetActive(false);
    m_Game->ClaimButtonRef = &button;
    m_Game->ShowClaimButton(0.0f);
    engine::GameObject* clone = m_Game->CurrentClaimeButton.get();
    ASSERT_NE(clone, nullptr);
    // Hiding clears the controller's own reference at once, so the test keeps another one, which
    // turns false when the object is destroyed.
    engine::Ref<engine::GameObject> kept = clone;
    m_Game->ShowClaimButton(0.0f); // only one at a time
    EXPECT_EQ(m_Game->CurrentClaimeButton.get(), clone);
    EXPECT_EQ(clone->transform().parent(), &m_Game->transform());
    // The clone is taken from an inactive template, so it is switched on by hand before time runs.
    clone->SetActive(true);
    Seconds(1.5f);
    EXPECT_EQ(clone->transform().localPosition().y, 0.0f);
    m_Game->HideClaimButton();
    EXPECT_FALSE(m_Game->CurrentClaimeButton);
    // At 1.5 s the slide is over but the clone still exists, so its position can be read. The
    // further 0.6 s pass the 2 s mark at which it is destroyed.
    Seconds(1.5f);
    EXPECT_EQ(clone->transform().localPosition().y, -1000.0f);
    Seconds(0.6f);
    EXPECT_FALSE(kept);        // destroyed 2 s after hiding
    m_Game->HideClaimButton(); // nothing to hide
}

TEST_F(Controller, ClaimButtonClickCollectsTheBalance) {
    auto& button =
        engine::GameObject::Create("ClaimButton", std::make_unique<engine::ui::RectTransform>());
    button.AddComponent<engine::ui::Button>();
    m_Game->ClaimButtonRef = &button;
    // The claim needs a balance to collect; without one the button would stay, as the last test
    // shows.
    m_Game->CurrentBalance = &engine::GameObject::Create("Balance").AddComponent<BalanceScript>();
    m_Game->ShowClaimButton(0.0f);
    engine::GameObject* clone = m_Game->CurrentClaimeButton.get();
    ASSERT_NE(clone, nullptr);
    clone->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(m_Game->CurrentClaimeButton); // hidden by the claim
    // The template's own button is not wired.
    button.GetComponent<engine::ui::Button>()->Press();
}

TEST_F(Controller, ClaimWithoutBalanceDoesNothing) {
    auto& button = engine::GameObject::Create("ClaimButton");
    m_Game->ClaimButtonRef = &button;
    m_Game->ShowClaimButton(0.0f);
    // The template has no Button component here, so the claim is called directly. With nothing to
    // collect it returns without hiding the button.
    m_Game->ClaimCoins();
    EXPECT_TRUE(m_Game->CurrentClaimeButton);
}

} // namespace
