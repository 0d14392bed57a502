// The tutorial hints in the real main scene past the first levels: a hint never completed still
// shows when the track lays a straight run, and a completed one stays away.
#include "ScreensWorld.h"

#include "engine/render/SpriteRenderer.h"
#include "game/chisel/HelpScript.h"

namespace {

using screentest::ScreensWorld;

class TutorialHints : public ScreensWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialHints, ALaterLevelShowsTheHoldHintOnlyUntilItWasCompleted) {
    const bool completedBefore = GetParam();
    if (completedBefore) engine::PlayerPrefs::SetInt(HelpScript::c_HoldHelpDoneKey, 1);
    OpenAndSettle(9);
    ASSERT_EQ(State(), GameState::IDLE) << "level 9 opens on the menu";
    HelpScript* help = HelpScript::Instance.get();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->HoldHelp, !completedBefore);
    EXPECT_EQ(help->IsHoldAnimationStart, !completedBefore);
    ASSERT_TRUE(help->Hand);
    EXPECT_EQ(help->Hand->isActiveAndEnabled(), !completedBefore);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HelpScript::c_HoldHelpDoneKey, 0),
              completedBefore ? 1 : 0)
        << "levels past 2 keep the memory";
}

INSTANTIATE_TEST_SUITE_P(Saves, TutorialHints, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HoldHintCompleted" : "FreshSave";
                         });

} // namespace
