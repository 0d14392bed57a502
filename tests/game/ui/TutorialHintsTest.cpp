// The tutorial hints in the real main scene past the first levels: a hint never completed still
// runs when the track lays a straight run and shows once the level is played (never over the
// menu or an end screen); a completed one stays away.
#include "ScreensWorld.h"

#include "engine/render/SpriteRenderer.h"
#include "game/chisel/HelpScript.h"

namespace {

using screentest::ScreensWorld;

class TutorialHints : public ScreensWorld, public ::testing::WithParamInterface<bool> {
protected:
    bool HandShown() const {
        HelpScript* help = HelpScript::Instance.get();
        return help && help->Hand && help->Hand->isActiveAndEnabled();
    }
};

TEST_P(TutorialHints, ALaterLevelShowsTheHoldHintWhilePlayedUntilItWasCompleted) {
    const bool completedBefore = GetParam();
    if (completedBefore) engine::PlayerPrefs::SetInt(HelpScript::c_HoldHelpDoneKey, 1);
    OpenAndSettle(9);
    ASSERT_EQ(State(), GameState::IDLE) << "level 9 opens on the menu";
    HelpScript* help = HelpScript::Instance.get();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->HoldHelp, !completedBefore);
    EXPECT_EQ(help->IsHoldAnimationStart, !completedBefore);
    EXPECT_FALSE(HandShown()) << "not under the menu's buttons";

    m_Game->StartGame();
    Frames(2);
    EXPECT_EQ(HandShown(), !completedBefore);
    Change(GameState::LOSE);
    Frames(2);
    EXPECT_FALSE(HandShown()) << "not under the defeat screen";
    EXPECT_EQ(help->HoldHelp, !completedBefore) << "the hint itself runs on";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HelpScript::c_HoldHelpDoneKey, 0),
              completedBefore ? 1 : 0)
        << "levels past 2 keep the memory";
}

INSTANTIATE_TEST_SUITE_P(Saves, TutorialHints, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HoldHintCompleted" : "FreshSave";
                         });

} // namespace
