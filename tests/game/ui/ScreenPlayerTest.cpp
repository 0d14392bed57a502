// The built-in player of `--autoplay play` between levels: it taps "tap to play", next, restart,
// one revive a level when a video pays for it and "no thanks" after, always where the button is
// drawn, and waits while a screen is still coming in.
#include "ScreensWorld.h"

#include "engine/platform/RunReport.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/GameBoot.h"
#include "game/flow/Objective.h"
#include "game/flow/RunStats.h"
#include "game/ui/ScreenPlayer.h"

namespace {

using screentest::ScreensWorld;

class ScreenPlaying : public ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        RunStats::Reset();
    }
    // Frames with the player feeding the pointer, until `done` or `seconds` have passed.
    bool PlayUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            engine::Input::BeginFrame();
            m_Player.Feed(i);
            m_World->Frame(kDt);
            if (done()) return true;
        }
        return false;
    }
    bool PlayUntilState(GameState state, float seconds = 10.0f) {
        return PlayUntil(seconds, [&] { return State() == state; });
    }
    float Z() const {
        return LevelManagerScript::Instance()->ChiselGroup()->transform().position().z;
    }

    ScreenPlayer m_Player;
};

TEST_F(ScreenPlaying, StartsNextAndRestartsThroughTheButtons) {
    OpenMain(3);
    ASSERT_TRUE(PlayUntilState(GameState::PLAY)) << "the menu was not left";
    EXPECT_EQ(RunStats::levelsPlayed, 1);
    PlayUntil(1.0f, [] { return false; });
    Objective::NotifyWin.Invoke();
    ASSERT_EQ(State(), GameState::WIN);
    ASSERT_TRUE(PlayUntilState(GameState::IDLE)) << "next was not pressed";
    EXPECT_EQ(LevelManagerScript::Instance()->CurrentLevel(), 4);
    ASSERT_TRUE(PlayUntilState(GameState::PLAY));
    PlayUntil(1.0f, [] { return false; });
    Objective::NotifyLose.Invoke(Z());
    ASSERT_EQ(State(), GameState::LOSE);
    ASSERT_TRUE(PlayUntilState(GameState::IDLE)) << "restart was not pressed";
    EXPECT_EQ(RunStats::levelsWon, 1);
    EXPECT_EQ(RunStats::levelsLost, 1);
    EXPECT_EQ(RunStats::levelsPlayed, 2);
    // The screens in the order they were shown.
    std::vector<std::string> names;
    for (const RunStats::Screen& s : RunStats::screens)
        names.push_back(s.name);
    const std::vector<std::string> expected = {"MainMenuView", "GameView", "VictoryView",
                                               "MainMenuView", "GameView", "DefeatView",
                                               "MainMenuView"};
    EXPECT_EQ(names, expected);
    for (size_t i = 1; i < RunStats::screens.size(); ++i)
        EXPECT_LE(RunStats::screens[i - 1].frame, RunStats::screens[i].frame);
}

TEST_F(ScreenPlaying, RevivesOnceALevelThenDeclines) {
    SetAds(AdsMode::Complete);
    OpenMain(3);
    ASSERT_TRUE(PlayUntilState(GameState::PLAY));
    PlayUntil(1.0f, [] { return false; });
    Objective::NotifyLose.Invoke(Z());
    ASSERT_TRUE(PlayUntilState(GameState::PLAY)) << "no revive";
    EXPECT_EQ(RunStats::revives, 1);
    EXPECT_EQ(Calls("ShowRewardedVideo").size(), 1u); // asked once while the video played
    PlayUntil(1.0f, [] { return false; });
    Objective::NotifyLose.Invoke(Z());
    ASSERT_TRUE(PlayUntilState(GameState::IDLE, 15.0f)) << "no thanks was not pressed";
    EXPECT_EQ(RunStats::revives, 1);
    EXPECT_EQ(RunStats::levelsLost, 1);
    // The report says the same: the revived defeat is no lost level.
    GameBoot::AddReportProviders();
    const nlohmann::json report = nlohmann::json::parse(engine::RunReport::ToJson());
    EXPECT_EQ(report["levels_lost"], 1);
    EXPECT_EQ(report["revives"], 1);
    EXPECT_EQ(report["levels_played"], 1);
}

TEST_F(ScreenPlaying, WaitsForTheScreenToComeIn) {
    OpenMain(3);
    Frames(1);
    EXPECT_FALSE(m_Player.Choice().has_value()); // the menu is still sliding in
    Seconds(2.0f);
    EXPECT_TRUE(m_Player.Choice().has_value());
    Change(GameState::WIN);
    EXPECT_FALSE(m_Player.Choice().has_value());
    Seconds(6.0f);
    EXPECT_TRUE(m_Player.Choice().has_value());
}

} // namespace
