// The screen manager in the real main scene: one view per class made on first use, the view of
// every state, the order of hiding and showing when states follow each other in one frame, the
// group fades, and every widget placed inside the safe area once its screen has come in.
#include "ScreensWorld.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/DefeatView.h"
#include "game/ui/GameView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ScrapeAgainView.h"
#include "game/ui/ShopHolderView.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewBestScore.h"
#include "game/ui/ViewScore.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewSubSettings.h"

#include <typeinfo>
#include <vector>

namespace {

using screentest::ScreensWorld;

class ViewManager : public ScreensWorld {};

TEST_F(ViewManager, ViewsAreMadeOnFirstUseAndOncePerClass) {
    OpenMain();
    EXPECT_EQ(ViewCount(), 0); // nothing is shown before the first state change
    Frames(1);                 // the menu opens
    EXPECT_EQ(ViewCount(), 1);
    GameView* first = m_Ui->GetView<GameView>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_Ui->GetView<GameView>(), first);
    EXPECT_EQ(ViewCount(), 2);
    Change(GameState::PLAY);
    Change(GameState::FINISH);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(ViewCount(), 2);
}

// The shop's screen, the costliest to make, is made while the menu waits for a tap, hidden
// (drawing nothing and catching no input over the menu), and its first opening shows that one.
TEST_F(ViewManager, TheShopsScreenIsMadeWhileTheMenuWaits) {
    OpenMain();
    Frames(1); // the menu opens
    ASSERT_EQ(State(), GameState::IDLE);
    View* menu = Current();
    Frames(int(UIManager::kShopPrebuildDelay) - 1);
    EXPECT_EQ(m_Ui->LiveView<ShopHolderView>(), nullptr);
    Frames(1);
    ShopHolderView* shop = m_Ui->LiveView<ShopHolderView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Current(), menu);
    EXPECT_FLOAT_EQ(shop->Group()->alpha(), 0.0f); // nothing of it over the menu
    EXPECT_FALSE(shop->Group()->interactable());
    EXPECT_FALSE(shop->Group()->blocksRaycasts());
    EXPECT_TRUE(menu->Group()->blocksRaycasts());
    const int views = ViewCount();
    Frames(60);
    EXPECT_EQ(ViewCount(), views); // made once
    Change(GameState::SHOP);
    EXPECT_EQ(Current(), shop);
    EXPECT_EQ(ViewCount(), views);
    EXPECT_FLOAT_EQ(shop->Group()->alpha(), 1.0f);
    EXPECT_TRUE(shop->Group()->interactable());
    EXPECT_TRUE(shop->Group()->blocksRaycasts());
}

// Leaving the menu before then makes nothing; a shop opened early is made at once, as before.
TEST_F(ViewManager, TheShopsScreenWaitsForAMenuThatStays) {
    OpenMain();
    Frames(1);
    Change(GameState::PLAY);
    Frames(int(UIManager::kShopPrebuildDelay) + 5);
    EXPECT_EQ(m_Ui->LiveView<ShopHolderView>(), nullptr);
    Change(GameState::IDLE);
    Frames(2);
    Change(GameState::SHOP);
    ShopHolderView* shop = m_Ui->LiveView<ShopHolderView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Current(), shop);
    Change(GameState::IDLE);
    Frames(int(UIManager::kShopPrebuildDelay) + 5);
    EXPECT_EQ(m_Ui->LiveView<ShopHolderView>(), shop);
}

struct StateCase {
    GameState state;
    const std::type_info* view;
};

class StateViews : public ScreensWorld, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateViews, EachStateShowsItsView) {
    OpenAndSettle();
    const StateCase c = GetParam();
    View* view = m_Ui->GetViewForState(c.state);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(typeid(*view), *c.view);
    Change(c.state);
    EXPECT_EQ(Current(), view);
}

INSTANTIATE_TEST_SUITE_P(Screens, StateViews,
                         ::testing::Values(StateCase{GameState::START, &typeid(MainMenuView)},
                                           StateCase{GameState::MAINMENU, &typeid(MainMenuView)},
                                           StateCase{GameState::IDLE, &typeid(MainMenuView)},
                                           StateCase{GameState::PLAY, &typeid(GameView)},
                                           StateCase{GameState::WIN, &typeid(VictoryView)},
                                           StateCase{GameState::LOSE, &typeid(DefeatView)},
                                           StateCase{GameState::SCRAPE_AGAIN,
                                                     &typeid(ScrapeAgainView)},
                                           StateCase{GameState::SHOP, &typeid(ShopHolderView)},
                                           StateCase{GameState::FINISH, &typeid(GameView)}));

TEST_F(ViewManager, AStateWithoutAViewLeavesTheScreenAsItIs) {
    OpenAndSettle();
    View* menu = Current();
    EXPECT_EQ(m_Ui->GetViewForState(GameState(42)), nullptr);
    Change(GameState(42));
    EXPECT_EQ(Current(), menu);
    EXPECT_TRUE(menu->IsInteractable());
}

TEST_F(ViewManager, TheOldViewIsHiddenInTheSameCallThatShowsTheNewOne) {
    OpenAndSettle();
    View* menu = Current();
    const engine::SequencePtr menuShow = menu->Anim();
    Change(GameState::PLAY);
    View* game = Current();
    EXPECT_NE(game, menu);
    EXPECT_FALSE(menu->IsInteractable());
    EXPECT_EQ(menu->NextView(), game);
    EXPECT_NE(menu->Anim(), menuShow); // its hide sequence, built before the frame ends
    EXPECT_TRUE(menu->Anim()->IsActive());
    EXPECT_EQ(game->PreviousView(), menu);
    EXPECT_TRUE(game->IsInteractable());
    EXPECT_TRUE(game->Anim()->IsActive());
}

TEST_F(ViewManager, StatesInOneFrameLeaveOnlyTheLastViewShown) {
    OpenAndSettle();
    MainMenuView* menu = m_Ui->GetView<MainMenuView>();
    Change(GameState::PLAY);
    Change(GameState::LOSE);
    Change(GameState::IDLE);
    EXPECT_EQ(Current(), menu);
    EXPECT_TRUE(menu->IsInteractable());
    EXPECT_FALSE(m_Ui->GetView<GameView>()->IsInteractable());
    EXPECT_FALSE(m_Ui->GetView<DefeatView>()->IsInteractable());
    // Each view runs at most its last sequence: the defeat's hide, the menu's show.
    EXPECT_EQ(m_Ui->GetView<DefeatView>()->NextView(), menu);
    Seconds(5.0f);
    // The menu's score stands where the menu put it, inside the screen.
    const engine::Rect score = Box<ViewScore>(*menu);
    EXPECT_GT(score.y, 0.0f);
    EXPECT_LT(score.y + score.height, 960.0f);
}

TEST_F(ViewManager, TheSameViewForTwoStatesHidesAndShowsItselfAgain) {
    OpenAndSettle();
    Change(GameState::PLAY);
    GameView* game = m_Ui->GetView<GameView>();
    Seconds(2.0f);
    const engine::SequencePtr playShow = game->Anim();
    Change(GameState::FINISH);
    EXPECT_EQ(game->PreviousView(), game);
    EXPECT_EQ(game->NextView(), game);
    EXPECT_TRUE(game->IsInteractable());
    // A new show sequence replaced the killed hide sequence.
    ASSERT_NE(game->Anim(), nullptr);
    EXPECT_NE(game->Anim(), playShow);
    EXPECT_TRUE(game->Anim()->IsActive());
    // The score was taken over from itself: it does not move.
    const engine::Rect before = Box<ViewScore>(*game);
    Frames(3);
    const engine::Rect after = Box<ViewScore>(*game);
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

TEST_F(ViewManager, TheScoreMovesFromTheMenuIntoTheGameInsteadOfSlidingIn) {
    OpenAndSettle();
    MainMenuView* menu = m_Ui->GetView<MainMenuView>();
    const engine::Rect atMenu = Box<ViewScore>(*menu);
    Change(GameState::PLAY);
    GameView* game = m_Ui->GetView<GameView>();
    Frames(1);
    // Starts where the menu had it, not below the screen.
    const engine::Rect start = Box<ViewScore>(*game);
    EXPECT_GT(start.y, atMenu.y - 20.0f);
    // The menu's own score collapses at once into its centre.
    EXPECT_NEAR(Box<ViewScore>(*menu).height, 0.0f, 0.01f);
    Seconds(0.7f);
    const engine::Rect end = Box<ViewScore>(*game);
    Seconds(1.0f);
    EXPECT_NEAR(Box<ViewScore>(*game).y, end.y, 0.5f); // arrived within its 0.6 s
    EXPECT_GT(end.y, atMenu.y + 100.0f);               // the game's score sits at the top
}

TEST_F(ViewManager, FadeJumpsToItsStartAndASecondFadeStopsTheFirst) {
    OpenAndSettle();
    ViewGroup* group = m_Ui->GetView<VictoryView>();
    engine::ui::CanvasGroup* g = group->Group();
    ASSERT_NE(g, nullptr);
    g->SetAlpha(0.3f);
    group->FadeTo(1.0f, 0.0f, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
    Frames(6); // 0.1 s
    const float mid = g->alpha();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    group->FadeTo(0.8f, 1.0f, 0.0f); // from where the first stands
    EXPECT_FLOAT_EQ(g->alpha(), mid);
    Seconds(1.5f);
    EXPECT_NEAR(g->alpha(), 0.8f, 1e-4f);
    // Out-of-range targets are clamped.
    group->FadeTo(-1.0f, 2.0f, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
}

TEST_F(ViewManager, HidingAsAGroupStopsInputAndTheDefaultsComeBack) {
    OpenAndSettle();
    ViewGroup* menu = Current();
    menu->HideGroup();
    EXPECT_FLOAT_EQ(menu->Group()->alpha(), 0.0f);
    EXPECT_FALSE(menu->Group()->interactable());
    EXPECT_FALSE(menu->Group()->blocksRaycasts());
    menu->ShowGroupByDefault();
    EXPECT_FLOAT_EQ(menu->Group()->alpha(), 1.0f);
    EXPECT_TRUE(menu->Group()->interactable());
    EXPECT_TRUE(menu->Group()->blocksRaycasts());
}

// Every widget that a screen moves ends inside the safe area of a notched phone.

class SafeArea : public ScreensWorld, public ::testing::WithParamInterface<GameState> {};

TEST_P(SafeArea, WidgetsComeToRestInsideTheSafeArea) {
    const engine::Rect safe{0.0f, 40.0f, 540.0f, 840.0f}; // 40 px below, 80 px notch above
    engine::Screen::SetSafeArea(safe);
    SetAds(AdsMode::Complete); // every offer shown
    OpenAndSettle();
    Change(GetParam());
    Seconds(6.0f);
    View* view = Current();
    ASSERT_NE(view, nullptr);
    int checked = 0;
    for (ViewComponent* w : view->GetComponentsInChildren<ViewComponent>(false)) {
        if (w->transform().parent() != &view->transform()) continue; // nested in a widget
        if (w->Group() && w->Group()->alpha() <= 0.0f) continue;     // not offered here
        if (dynamic_cast<ViewSubSettings*>(w)) continue;             // parked above, closed
        const engine::Rect r = w->Rect()->worldRect();
        if (r.width <= 0.0f || r.width >= 540.0f) continue; // backdrops
        ++checked;
        EXPECT_GE(r.y, safe.y - 0.5f) << w->gameObject().name;
        EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f) << w->gameObject().name;
        EXPECT_GE(r.x, -0.5f) << w->gameObject().name;
        EXPECT_LE(r.x + r.width, 540.5f) << w->gameObject().name;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeArea,
                         ::testing::Values(GameState::IDLE, GameState::PLAY, GameState::WIN,
                                           GameState::LOSE, GameState::SCRAPE_AGAIN));

} // namespace
