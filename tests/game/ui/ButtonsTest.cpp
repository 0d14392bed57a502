// The screens' buttons pressed where they are drawn: which advertisement each asks for, what
// it reports, the state it leads to and what it resets; the start button's reward-wheel rule
// and the scrape-again countdown in slow motion.
#include "ScreensWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/chisel/ChiselLivesManager.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/shop/TrySkinController.h"
#include "game/ui/DefeatView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ScrapeAgainView.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewMegaRevive.h"
#include "game/ui/ViewNextButton.h"
#include "game/ui/ViewNoThanksButton.h"
#include "game/ui/ViewRestartButton.h"
#include "game/ui/ViewReviveButton.h"
#include "game/ui/ViewScrapeAgainButton.h"
#include "game/ui/ViewStartGameButton.h"
#include "game/ui/ViewSwitchGameStateButton.h"
#include "game/ui/ViewTapToPlay.h"
#include "game/utilities/TimeManager.h"

#include <functional>
#include <optional>

namespace {

using screentest::ScreensWorld;

// Shared by the plain tests below and, through Presses, by the table of button presses. It adds
// two helpers: one brings a level to its end screen, the other reads back the newest recorded call
// of a given name.
class Buttons : public ScreensWorld {
protected:
    // The level played into a defeat or a victory, its end screen come to rest.
    void EndLevel(GameState end) {
        Change(GameState::PLAY);
        // Presses expects this same 340 when a button keeps the score and 0 when it resets it, so
        // the value must stay non-zero and both places must change together.
        ScoreManager::Instance()->SetCurrentScore(340);
        Seconds(1.0f);
        Change(end);
        Seconds(6.0f);
    }
    // Gives JSON null when no such call was recorded. A const result must be checked with is_null
    // before it is indexed, because the const operator[] of nlohmann::json does not accept a null
    // value.
    nlohmann::json Last(const std::string& call) const {
        auto calls = Calls(call);
        return calls.empty() ? nlohmann::json() : calls.back();
    }
};

struct PressCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // made of letters, digits or underscores, as googletest requires.
    const char* name;
    AdsMode ads;
    GameState end;                         // the screen the button is on
    // Takes the base class because Presses is declared after this struct. The rows cast back down
    // to Presses, which holds because the test passes its own *this.
    std::function<void(Buttons&)> press;   // taps it
    std::optional<std::string> adCall;     // "ShowInterstitial" / "ShowRewardedVideo"
    // Compared even when null: the Restart row expects its interstitial to be recorded with a null
    // tag.
    nlohmann::json tag;                    // its tag (null: none)
    // Without a value the test expects that the press records no custom event at all, not just no
    // "Level_fail".
    std::optional<std::string> eventLabel; // the "Level_fail" event's label, if any
    int failLevels;                        // FailLevel records the press adds
    GameState after;                       // the state once the ad has closed
    bool scoreReset;
    int haptics; // medium impacts played
};

// TapOn is public because the lambdas of the table call it from outside the class.
class Presses : public Buttons, public ::testing::WithParamInterface<PressCase> {
public:
    // V is the view that must be on top and W the widget tapped on it. A failed ASSERT here leaves
    // TapOn but not the test body, so the checks after the press still run and may report failures
    // of their own.
    template <class V, class W> void TapOn() {
        V* view = m_Ui->GetView<V>();
        ASSERT_EQ(Current(), view);
        TapWidget<W>(*view);
    }
};

TEST_P(Presses, EachButtonAsksItsAdAndLeadsToItsState) {
    const PressCase& c = GetParam();
    // Set before the end screen opens, since the defeat screen chooses its offer by it: with
    // AdsMode::None it shows Restart, so the revive rows would have no button to tap.
    SetAds(c.ads);
    OpenAndSettle();
    EndLevel(c.end);
    // Both counts are taken after the level has ended, so that calls recorded on the way there are
    // not put down to the press. The haptics counter is reset at this point for the same reason.
    const size_t fails = Calls("FailLevel").size();
    const size_t events = Calls("TJCustomEvent").size();
    VibrationsScript::Reset();
    c.press(*this);
    if (c.adCall) {
        // Read before any time passes: the ad has to be requested by the tap itself, while the
        // state, score and haptics are checked once it has closed.
        const nlohmann::json ad = Last(*c.adCall);
        ASSERT_FALSE(ad.is_null()) << c.name;
        EXPECT_EQ(ad["tag"], c.tag) << c.name;
    }
    const auto custom = Calls("TJCustomEvent");
    if (c.eventLabel) {
        // An ASSERT, because the lines after it read custom.back().
        ASSERT_EQ(custom.size(), events + 1) << c.name;
        EXPECT_EQ(custom.back()["eventId"], "Level_fail");
        EXPECT_EQ(custom.back()["label"], *c.eventLabel);
    } else {
        EXPECT_EQ(custom.size(), events) << c.name;
    }
    Seconds(2.0f); // the stand-in's ads close within a second
    EXPECT_EQ(Calls("FailLevel").size(), fails + c.failLevels) << c.name;
    EXPECT_EQ(State(), c.after) << c.name;
    EXPECT_EQ(ScoreManager::Instance()->CurrentScore(), c.scoreReset ? 0 : 340) << c.name;
    EXPECT_EQ(VibrationsScript::PlayedCount, c.haptics) << c.name;
    if (c.haptics > 0) EXPECT_EQ(VibrationsScript::LastPlayed, HapticTypes::MediumImpact);
}

// The two revive rows press the same button and expect the same ad and label; just the ad's
// outcome differs. Watched to the end, it returns to PLAY with the score kept and no FailLevel.
// Closed early, it ends as NoThanks does: one FailLevel, IDLE, score 0 and one impact.
INSTANTIATE_TEST_SUITE_P(
    Screens, Presses,
    ::testing::Values(
        PressCase{"Next", AdsMode::None, GameState::WIN,
                  [](Buttons& t) { static_cast<Presses&>(t).TapOn<VictoryView, ViewNextButton>(); },
                  "ShowInterstitial", "level_win", std::nullopt, 0, GameState::IDLE, false, 1},
        PressCase{
            "Restart", AdsMode::None, GameState::LOSE,
            [](Buttons& t) { static_cast<Presses&>(t).TapOn<DefeatView, ViewRestartButton>(); },
            "ShowInterstitial", nullptr, "0", 1, GameState::IDLE, true, 1},
        PressCase{
            "NoThanks", AdsMode::Complete, GameState::LOSE,
            [](Buttons& t) { static_cast<Presses&>(t).TapOn<DefeatView, ViewNoThanksButton>(); },
            "ShowInterstitial", "level_fail", "0", 1, GameState::IDLE, true, 1},
        PressCase{
            "ReviveWatched", AdsMode::Complete, GameState::LOSE,
            [](Buttons& t) { static_cast<Presses&>(t).TapOn<DefeatView, ViewReviveButton>(); },
            "ShowRewardedVideo", "revive_video", "1", 0, GameState::PLAY, false, 0},
        PressCase{
            "ReviveClosedEarly", AdsMode::Decline, GameState::LOSE,
            [](Buttons& t) { static_cast<Presses&>(t).TapOn<DefeatView, ViewReviveButton>(); },
            "ShowRewardedVideo", "revive_video", "1", 1, GameState::IDLE, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One DefeatView serves all three cases, so each entry into LOSE must also hide what the case
// before had shown.
TEST_F(Buttons, DefeatOffersRestartWithoutAVideoAndTheMegaReviveInItsCohort) {
    struct Case {
        AdsMode ads;
        const char* cohort;
        DefeatView::Offer offer;
    } cases[] = {{AdsMode::None, "", DefeatView::Offer::Restart},
                 {AdsMode::Complete, "", DefeatView::Offer::Revive},
                 {AdsMode::Complete, "3lives", DefeatView::Offer::MegaRevive}};
    SetAds(AdsMode::None);
    OpenAndSettle();
    DefeatView* defeat = m_Ui->GetView<DefeatView>();
    for (const Case& c : cases) {
        SetAds(c.ads);
        SetCohort(c.cohort);
        Change(GameState::LOSE);
        EXPECT_EQ(defeat->ChosenOffer(), c.offer) << c.cohort;
        // A missing widget counts as not shown, so it fails the case that offers it and passes the
        // others.
        auto shown = [&](auto* w) { return w && w->Group()->alpha() > 0.0f; };
        EXPECT_EQ(shown(defeat->GetViewComponent<ViewRestartButton>()),
                  c.offer == DefeatView::Offer::Restart);
        EXPECT_EQ(shown(defeat->GetViewComponent<ViewReviveButton>()),
                  c.offer == DefeatView::Offer::Revive);
        EXPECT_EQ(shown(defeat->GetViewComponent<ViewMegaRevive>()),
                  c.offer == DefeatView::Offer::MegaRevive);
        // The way out accompanies both video offers; Restart stands alone, as it needs no video to
        // refuse.
        EXPECT_EQ(shown(defeat->GetViewComponent<ViewNoThanksButton>()),
                  c.offer != DefeatView::Offer::Restart);
        // Leaves the end screen so that the next case enters LOSE afresh and the offer is chosen
        // again.
        Change(GameState::IDLE);
    }
}

// The second and third rows each take away one condition of the first, the video or the cohort,
// and either loss must bring back the Next button.
TEST_F(Buttons, VictoryOffersScrapeAgainOnlyInItsCohortWithAVideo) {
    struct Case {
        AdsMode ads;
        const char* cohort;
        bool offer;
    } cases[] = {{AdsMode::Complete, "ScrapeAgainV2", true},
                 {AdsMode::None, "ScrapeAgainV2", false},
                 {AdsMode::Complete, "", false}};
    OpenAndSettle();
    VictoryView* victory = m_Ui->GetView<VictoryView>();
    for (const Case& c : cases) {
        SetAds(c.ads);
        SetCohort(c.cohort);
        Change(GameState::WIN);
        EXPECT_EQ(victory->OffersScrapeAgain(), c.offer) << c.cohort << int(c.ads);
        // Next and scrape-again exclude each other: exactly one of them is visible in each case.
        EXPECT_EQ(victory->GetViewComponent<ViewNextButton>()->Group()->alpha() > 0.0f, !c.offer);
        EXPECT_EQ(victory->GetViewComponent<ViewScrapeAgainButton>()->Group()->alpha() > 0.0f,
                  c.offer);
        Change(GameState::IDLE);
    }
}

TEST_F(Buttons, VictoryPlacesTheNativeAdAndClosesItWhenLeft) {
    OpenAndSettle();
    Change(GameState::WIN);
    const nlohmann::json open = Last("OpenAd");
    ASSERT_FALSE(open.is_null());
    EXPECT_EQ(open["adName"], "yuans");
    EXPECT_EQ(open["WINSIZE_Width"], 1080);
    EXPECT_EQ(open["WINSIZE_Height"], 1920);
    // The marker's 900 x 270 box 60 above the bottom: the height and y scaled as the partner's
    // frame wants them.
    EXPECT_EQ(open["width"], 900);
    // 270 becomes 189, a factor of 0.7, while the width of 900 goes through unchanged.
    EXPECT_EQ(open["height"], 189);
    EXPECT_EQ(open["x"], 0);
    EXPECT_EQ(open["y"], 62); // 60 x 1.05f is a hair under 63, truncated
    Change(GameState::IDLE);
    EXPECT_EQ(Last("CloseAd")["adName"], "yuans");
}

// The first part checks the wheel rule alone, without a tap: level 4, a video available and no
// skin on trial must all hold. The second part taps the menu where the rule says no.
TEST_F(Buttons, StartingOnTheMenuStartsTheLevelAndTheWheelWaitsForLevelFour) {
    struct Case {
        int32_t level;
        AdsMode ads;
        bool trying;
        bool wheel;
    } cases[] = {{3, AdsMode::Complete, false, false},
                 {4, AdsMode::Complete, false, true},
                 {4, AdsMode::None, false, false},
                 {4, AdsMode::Complete, true, false}};
    OpenAndSettle(3);
    for (const Case& c : cases) {
        SetAds(c.ads);
        LevelManagerScript::Instance()->SetCurrentLevel(c.level);
        TrySkinController::Instance()->IsTrySkin = c.trying;
        EXPECT_EQ(ViewStartGameButton::WantsRewardWheel(), c.wheel) << c.level;
    }
    // The last case left the trial flag on and the level at 4. Level 3 keeps the wheel out of the
    // way, so the tap must lead straight to PLAY.
    TrySkinController::Instance()->IsTrySkin = false;
    LevelManagerScript::Instance()->SetCurrentLevel(3);
    Change(GameState::IDLE);
    Seconds(2.0f);
    const size_t starts = Calls("StartLevel").size();
    VibrationsScript::Reset();
    TapWidget<ViewTapToPlay>(*m_Ui->GetView<MainMenuView>());
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(Calls("StartLevel").size(), starts + 1);
    EXPECT_EQ(VibrationsScript::PlayedCount, 1);
    EXPECT_EQ(VibrationsScript::LastPlayed, HapticTypes::MediumImpact);
}

TEST_F(Buttons, TheHiddenReplayButtonGoesThroughTheMenuIntoPlay) {
    OpenAndSettle();
    auto* replay = m_Ui->GetView<MainMenuView>()->GetViewComponent<ViewSwitchGameStateButton>();
    ASSERT_NE(replay, nullptr);
    EXPECT_FLOAT_EQ(replay->Group()->alpha(), 0.0f);
    VibrationsScript::Reset();
    // Called directly instead of tapped, as the button is drawn with alpha 0.
    replay->OnClick();
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(VibrationsScript::PlayedCount, 1);
    // Shows that IDLE was the state immediately before PLAY.
    EXPECT_EQ(m_States->PreviousState(), GameState::IDLE);
}

TEST_F(Buttons, TheScrapeAgainOfferRunsOutInFiveRealSecondsOfSlowMotion) {
    OpenAndSettle();
    Change(GameState::PLAY);
    Change(GameState::SCRAPE_AGAIN);
    auto* offer = m_Ui->GetView<ScrapeAgainView>()->GetViewComponent<ViewScrapeAgainButton>();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->Rewind_fill.get(), nullptr);
    Seconds(0.5f);
    EXPECT_LT(engine::Time::timeScale, 0.2f); // the slow motion of the offer
    Seconds(2.0f);
    EXPECT_NEAR(offer->Rewind_fill->fillAmount, 0.5f, 0.03f);
    EXPECT_EQ(State(), GameState::SCRAPE_AGAIN);
    Seconds(2.6f);
    EXPECT_EQ(State(), GameState::FINISH);
    EXPECT_FLOAT_EQ(offer->Rewind_fill->fillAmount, 0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(engine::Time::timeScale, 1.0f, 1e-4f); // the offer's hide ends the slow motion
}

} // namespace

namespace {

// The ad carries the same "revive_video" tag as the plain revive, so it is the lives count that
// tells the two apart.
TEST_F(Buttons, AWatchedMegaReviveGivesTwoSpareLives) {
    SetAds(AdsMode::Complete);
    SetCohort("3lives");
    OpenAndSettle();
    EndLevel(GameState::LOSE);
    ChiselLivesManager* lives = ChiselLivesManager::Instance();
    ASSERT_NE(lives, nullptr);
    // Read after the defeat, so the check covers what the revive adds and not the number of lives
    // a level starts with.
    const int before = lives->LivesCount();
    TapWidget<ViewMegaRevive>(*m_Ui->GetView<DefeatView>());
    EXPECT_EQ(Calls("ShowRewardedVideo").back()["tag"], "revive_video");
    Seconds(2.5f);
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(lives->LivesCount(), before + 2);
}

TEST_F(Buttons, TheVictoryScreenPlaysTheVictorySound) {
    OpenAndSettle();
    Change(GameState::PLAY);
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    // Needed for the count below: a null clip would match every audio source that has no clip.
    ASSERT_NE(sounds->VictoryClip, nullptr);
    // Counts the sources that hold the clip, whether or not they are playing. Going from 0 to
    // exactly 1 shows that entering WIN brings the sound, and brings it once.
    auto victorySounds = [&] {
        int n = 0;
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->clip == sounds->VictoryClip) ++n;
        return n;
    };
    EXPECT_EQ(victorySounds(), 0);
    Change(GameState::WIN);
    EXPECT_EQ(victorySounds(), 1);
}

} // namespace
