#include "game/flow/GameStateManager.h"

#include "engine/platform/App.h"

#include "game/publisher/PushItem.h"
#include "game/publisher/XyxManager.h"
#include "game/shop/TrySkinController.h"

void GameStateManager::ChangeState(GameState newState) {
    if (newState == _currentState) return;

    if (newState == GameState::IDLE) {
        if (Qz::XyxManager* xyx = Qz::XyxManager::Instance(); xyx && xyx->IsHaveHotPushItem())
            if (Qz::PushItem* icon = PushIconItem.get()) icon->SetVisible(true);
        // A try skin is worn for one run: a run that ends in a defeat or is left for the menu
        // gives it back, as a win does.
        if (_currentState == GameState::LOSE || _currentState == GameState::PLAY)
            if (TrySkinController* trySkin = TrySkinController::Instance())
                trySkin->IsTrySkin = false;
        _previousState = _currentState;
        _currentState = GameState::IDLE;
        OnGameStateChanged.Invoke(GameState::IDLE);
        // The main menu is the first screen that takes the player's tap (start-up timing).
        engine::App::MarkInteractive();
        return;
    }

    if (_currentState == GameState::IDLE &&
        (newState == GameState::SHOP || newState == GameState::PLAY))
        if (Qz::PushItem* icon = PushIconItem.get()) icon->SetVisible(false);

    _previousState = _currentState;
    _currentState = newState;
    if (newState == GameState::SHOP || newState == GameState::WIN)
        if (TrySkinController* trySkin = TrySkinController::Instance()) trySkin->IsTrySkin = false;

    OnGameStateChanged.Invoke(newState);
}
