// Pointer input shared by the screens and the game: a press on a control is the UI's for its
// whole gesture (a tap on "tap to play" starts the level but never carves), a press elsewhere
// carves; the back key opens the exit dialog, whose buttons resume or leave the level.
#include "ScreensWorld.h"

#include "engine/core/Time.h"
#include "game/chisel/ChiselScript.h"
#include "game/ui/ExitView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ViewTapToPlay.h"

namespace {

using screentest::ScreensWorld;

class InputRouting : public ScreensWorld {
protected:
    ChiselScript* Chisel() const { return LevelManagerScript::Instance()->ChiselGroup(); }
    engine::Vector2 CentreOf(const engine::Rect& r) const {
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

TEST_F(InputRouting, ATapOnTheStartButtonStartsTheLevelButNeverCarves) {
    OpenAndSettle();
    ASSERT_NE(Chisel(), nullptr);
    const engine::Vector2 start = CentreOf(Box<ViewTapToPlay>(*m_Ui->GetView<MainMenuView>()));
    engine::Input::BeginFrame();
    engine::Input::PointerDown(start);
    m_World->Frame(kDt);
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_TRUE(engine::Input::pointerClaimed());
    // Held on: the game does not see this finger.
    Frames(30);
    EXPECT_FALSE(Chisel()->ChiselIsDown);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    engine::Input::BeginFrame();
    engine::Input::PointerUp(start);
    m_World->Frame(kDt);
    EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
    // The next press, on the game view (no controls there), carves.
    engine::Input::BeginFrame();
    engine::Input::PointerDown(start);
    m_World->Frame(kDt);
    EXPECT_FALSE(engine::Input::pointerClaimed());
    Frames(30);
    EXPECT_TRUE(Chisel()->ChiselIsDown);
}

TEST_F(InputRouting, TheBackKeyPausesAndTheDialogResumesOrLeavesTheLevel) {
    OpenAndSettle();
    Change(GameState::PLAY);
    ExitView* dialog = m_Game->ExitView.get();
    ASSERT_NE(dialog, nullptr);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    dialog->ExitNO();
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(State(), GameState::PLAY);

    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(dialog->gameObject().activeSelf());
    dialog->ExitYES(); // during a level: back to the menu, the game running again
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(State(), GameState::IDLE);
}

} // namespace
