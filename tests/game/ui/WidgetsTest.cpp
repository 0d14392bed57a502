// The labels of the screens: number formats of the score, best score and coins, the level
// caption in both languages, the rank teaser's bands, the new-best badges and the progress bar.
#include "ScreensWorld.h"

#include "engine/assets/Localization.h"
#include "engine/ui/Text.h"
#include "game/ui/DefeatView.h"
#include "game/ui/GameView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/NewScoreMessageView.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewBestScore.h"
#include "game/ui/ViewCurrency.h"
#include "game/ui/ViewCurrentLevel.h"
#include "game/ui/ViewHistoricalHigh.h"
#include "game/ui/ViewProgressBar.h"
#include "game/ui/ViewRank.h"
#include "game/ui/ViewScore.h"

#include <string>

namespace {

using screentest::ScreensWorld;

class Widgets : public ScreensWorld {
protected:
    // The language is shared by the whole process, and one test switches it to English. Without
    // the reset, the tests after it would read English captions where they expect Chinese ones.
    void TearDown() override {
        engine::Localization::Reset();
        ScreensWorld::TearDown();
    }
    template <class T> std::string TextOf(const View& view) {
        T* widget = view.GetViewComponent<T>();
        EXPECT_NE(widget, nullptr);
        auto* text =
            widget ? widget->template GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->text() : std::string("<none>");
    }
};

TEST_F(Widgets, ScoresAreGroupedByThousandsAndCoinsWrittenPlainly) {
    OpenAndSettle();
    ScoreManager::Instance()->SetBestScore(9876543);
    m_Game->SetCredits(1234);
    ScoreManager::Instance()->SetCurrentScore(1234567);
    MainMenuView* menu = m_Ui->GetView<MainMenuView>();
    Change(GameState::PLAY);
    Change(GameState::IDLE); // the menu refreshes as it is shown
    EXPECT_EQ(TextOf<ViewScore>(*menu), "1 234 567");
    EXPECT_EQ(TextOf<ViewBestScore>(*menu), "历史最高：9 876 543");
    EXPECT_EQ(TextOf<ViewCurrency>(*menu), "<sprite=0>1234");
    // The score follows its event at once.
    ScoreManager::Instance()->SetCurrentScore(999);
    // Below a thousand there is nothing to group, so no space appears.
    EXPECT_EQ(TextOf<ViewScore>(*menu), "999");
    // No change of state comes between this call and the check, so the label has to follow the
    // coins by itself. Zero is written as a digit, not left blank.
    m_Game->SetCredits(0);
    EXPECT_EQ(TextOf<ViewCurrency>(*menu), "<sprite=0>0");
}

TEST_F(Widgets, TheLevelCaptionFollowsTheLevelInEitherLanguage) {
    OpenAndSettle(12);
    Change(GameState::PLAY);
    GameView* game = m_Ui->GetView<GameView>();
    EXPECT_EQ(TextOf<ViewCurrentLevel>(*game), "第 12 关");
    ASSERT_TRUE(engine::Localization::SetLanguage("en"));
    // The level changes after the language does, so one reading checks both the new number and the
    // new wording.
    LevelManagerScript::Instance()->SetCurrentLevel(13);
    EXPECT_EQ(TextOf<ViewCurrentLevel>(*game), "LEVEL 13");
    // Caption builds the text without a view, in the language set at the time of the call. The
    // share is given as a fraction: 0.42 is written as 42%.
    EXPECT_EQ(ViewBestScore::Caption(1500), "BEST: 1 500");
    EXPECT_EQ(ViewRank::Caption(0.42f), "Better than 42% of players");
}

struct RankCase {
    float progress;
    float low, high; // the share's band, bounds included
};

class RankBands : public ::testing::TestWithParam<RankCase> {};

// Share draws at random within a band, so one call proves little. The test takes 200 draws from a
// fixed seed, which makes a failure repeatable, and allows 1e-6 for rounding at the bounds.
TEST_P(RankBands, TheShareFallsInTheBandOfTheProgress) {
    const RankCase c = GetParam();
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        const float v = ViewRank::Share(c.progress);
        ASSERT_GE(v, c.low - 1e-6f) << "progress " << c.progress;
        ASSERT_LE(v, c.high + 1e-6f) << "progress " << c.progress;
    }
}

// The bands leave gaps between them, so a draw from the wrong band cannot pass. 0.5f is exact in
// binary and still belongs to the second band; 0.5001f is just past it. Progress above 1, as in
// the 1.2f case, stays in the top band.
INSTANTIATE_TEST_SUITE_P(
    Rank, RankBands,
    ::testing::Values(RankCase{0.0f, 0.09f, 0.1f}, RankCase{0.0999f, 0.09f, 0.1f},
                      // 0.1f is a hair above 0.1 in double precision: the second band.
                      RankCase{0.1f, 0.4f, 0.59f}, RankCase{0.5f, 0.4f, 0.59f},
                      RankCase{0.5001f, 0.7f, 0.89f},
                      // 0.8f is a hair above 0.8 in double precision: the top band.
                      RankCase{0.8f, 0.9f, 0.99f}, RankCase{0.79f, 0.7f, 0.89f},
                      RankCase{1.0f, 0.9f, 0.99f}, RankCase{1.2f, 0.9f, 0.99f}));

TEST_F(Widgets, TheRankTeaserIsWrittenFromTheLevelsProgressOnDefeat) {
    OpenAndSettle();
    Change(GameState::PLAY);
    // Progress has to arrive before the defeat, because the teaser is written from it when the
    // screen is shown. 0.3 lies in the second band, hence the 40 to 59 percent expected below.
    LevelManagerScript::OnProgress.Invoke(0.3f);
    EXPECT_FLOAT_EQ(ViewProgressBar::ProgressValue, 0.3f);
    Change(GameState::LOSE);
    const std::string rank = TextOf<ViewRank>(*m_Ui->GetView<DefeatView>());
    const std::string head = "已超越全国", tail = "%玩家";
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    ASSERT_EQ(rank.rfind(head, 0), 0u) << rank;
    ASSERT_GT(rank.size(), head.size() + tail.size());
    // The number starts right after the head, and stoi stops at the percent sign.
    const int percent = std::stoi(rank.substr(head.size()));
    EXPECT_GE(percent, 40);
    EXPECT_LE(percent, 59);
}

TEST_F(Widgets, TheProgressBarShowsWhatIsLeftAndClamps) {
    OpenAndSettle();
    Change(GameState::PLAY);
    ViewProgressBar* bar = m_Ui->GetView<GameView>()->GetViewComponent<ViewProgressBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->m_ProgressImage.get(), nullptr);
    // The image is scaled to one minus the progress: 0.25 leaves 0.75. At 1.2 the result would be
    // -0.2, so the scale is held at 0, while ProgressValue keeps the raw 1.2.
    bar->OnProgress(0.25f);
    EXPECT_FLOAT_EQ(bar->m_ProgressImage->localScale().x, 0.75f);
    bar->OnProgress(1.2f);
    EXPECT_FLOAT_EQ(bar->m_ProgressImage->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(ViewProgressBar::ProgressValue, 1.2f);
}

struct BadgeCase {
    int32_t score, best;
    bool shown;
};

class NewBestBadges : public ScreensWorld, public ::testing::WithParamInterface<BadgeCase> {};

// Checks both end screens with the same pair of numbers, going from WIN straight to LOSE. The
// victory badge is judged by the alpha of its group, the defeat message by whether its object is
// active.
TEST_P(NewBestBadges, ShowOnlyForAScoreAboveTheBest) {
    const BadgeCase c = GetParam();
    OpenAndSettle();
    Change(GameState::PLAY);
    ScoreManager::Instance()->SetBestScore(c.best);
    ScoreManager::Instance()->SetCurrentScore(c.score);
    VictoryView* victory = m_Ui->GetView<VictoryView>();
    DefeatView* defeat = m_Ui->GetView<DefeatView>();
    Change(GameState::WIN);
    ViewHistoricalHigh* high = victory->GetViewComponent<ViewHistoricalHigh>();
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->Group()->alpha() > 0.0f, c.shown);
    Change(GameState::LOSE);
    NewScoreMessageView* message = defeat->GetViewComponent<NewScoreMessageView>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->gameObject().activeSelf(), c.shown);
}

// One point above the best is enough, but an equal score is no new best, and neither is a first
// score of 0 against a best of 0.
INSTANTIATE_TEST_SUITE_P(Scores, NewBestBadges,
                         ::testing::Values(BadgeCase{101, 100, true}, BadgeCase{100, 100, false},
                                           BadgeCase{0, 0, false}, BadgeCase{5, 900, false}));

} // namespace
