/*
 * Opens and closes the exit dialog, freezing game time while it is up, and turns a yes into either
 * quitting or a return to the menu state.
 */
#include "game/ui/ExitView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "game/flow/GameStateManager.h"

void ExitView::ShowExitView() {
    engine::Time::timeScale = 0.0f;
    gameObject().SetActive(true);
}

void ExitView::HideExitView() {
    engine::Time::timeScale = 1.0f;
    gameObject().SetActive(false);
}

void ExitView::ExitYES() {
    GameStateManager* states = GameStateManager::Instance();
    // With no state manager the state counts as IDLE, which quits; past that branch the pointer is
    // therefore not null.
    const GameState state = states ? states->CurrentState() : GameState::IDLE;
    if (state != GameState::PLAY && state != GameState::LOSE && state != GameState::WIN) {
        engine::App::Quit();
        return;
    }
    // Restores time before the state changes, so the menu does not start frozen.
    HideExitView();
    states->ChangeState(GameState::IDLE);
}

void ExitView::ExitNO() {
    HideExitView();
}
