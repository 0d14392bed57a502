/*
 * Turns game state changes into screens. GameStateChanged picks the view for the new state,
 * creating it on first use, and shows it; the OnBeforeShow handler hides the outgoing view and
 * records the new one as current. Init has to run first, since it finds the canvas and templates
 * that view creation needs and subscribes to both events. Update uses the idle menu's time to
 * build the shop's screen.
 */
#include "game/ui/UIManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/RunStats.h"
#include "game/ui/DefeatView.h"
#include "game/ui/GameView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ScrapeAgainView.h"
#include "game/ui/ShopHolderView.h"
#include "game/ui/VictoryView.h"

void UIManager::Init() {
    m_Canvas = GetComponentInChildren<engine::ui::Canvas>(true);
    if (!m_Canvas) engine::Log::Warning("UIManager: no canvas among its children");
    m_ViewPrefabs.clear();
    // Templates without a View are skipped. GetPrefab returns the first one that casts to the
    // wanted class, so load order decides between two that fit.
    for (engine::GameObject* prefab : engine::Resources::LoadAllTemplates("Views"))
        if (View* view = prefab ? prefab->GetComponent<View>() : nullptr)
            m_ViewPrefabs.emplace_back(view);
    // Removing before adding keeps a repeated Init from leaving two handlers for this manager.
    View::OnBeforeShow.Remove(this);
    View::OnBeforeShow.Add(this, [this](View* view) { OnBeforeShow(view); });
    GameStateManager::OnGameStateChanged.Remove(this);
    GameStateManager::OnGameStateChanged.Add(this,
                                             [this](GameState state) { GameStateChanged(state); });
}

void UIManager::OnDestroySpecific() {
    View::OnBeforeShow.Remove(this);
    GameStateManager::OnGameStateChanged.Remove(this);
}

engine::Transform& UIManager::CanvasTransform() const {
    return m_Canvas->transform();
}

View* UIManager::GetViewForState(GameState _NewState) {
    switch (_NewState) {
    case GameState::START:
    case GameState::MAINMENU:
    case GameState::IDLE:
        return GetView<MainMenuView>();
    case GameState::PLAY:
    case GameState::FINISH:
        return GetView<GameView>();
    case GameState::WIN:
        return GetView<VictoryView>();
    case GameState::LOSE:
        return GetView<DefeatView>();
    case GameState::SCRAPE_AGAIN:
        return GetView<ScrapeAgainView>();
    case GameState::SHOP:
        return GetView<ShopHolderView>();
    }
    // For a state without a case, GameStateChanged gets null and leaves the current screen up.
    return nullptr;
}

void UIManager::GameStateChanged(GameState _NewState) {
    if (View* view = GetViewForState(_NewState)) {
        if (view == m_PrebuiltShop.get()) {
            view->ShowGroupByDefault(); // made ahead and hidden: seen from now on
            m_PrebuiltShop = nullptr;
        }
        view->Show(CurrentView());
    }
    // Entering IDLE at frame 200 with no live shop sets 230; a change to any other state before
    // then sets -1 and cancels the build.
    m_ShopPrebuildFrame = _NewState == GameState::IDLE && !LiveView<ShopHolderView>()
                              ? engine::Time::frameCount + kShopPrebuildDelay
                              : -1;
}

void UIManager::Update() {
    if (m_ShopPrebuildFrame < 0 || engine::Time::frameCount < m_ShopPrebuildFrame) return;
    // Disarmed before the build, so a missing template or canvas is not tried again every frame.
    m_ShopPrebuildFrame = -1;
    // Made hidden as a group (nothing of it drawn, no tap caught over the menu) until its state
    // shows it.
    if (ShopHolderView* shop = LiveView<ShopHolderView>() ? nullptr : GetView<ShopHolderView>()) {
        // Reached only for a shop created just now; one already live may be on screen and is left
        // alone.
        shop->HideGroup();
        m_PrebuiltShop = shop;
    }
}

void UIManager::OnBeforeShow(View* _NewCurrentView) {
    // Hide runs before the reassignment, so CurrentView() still returns the outgoing view during
    // it.
    if (View* current = m_CurrentView.get()) current->Hide(_NewCurrentView);
    m_CurrentView = _NewCurrentView;
    if (_NewCurrentView) RunStats::ScreenShown(_NewCurrentView->gameObject().name);
}
