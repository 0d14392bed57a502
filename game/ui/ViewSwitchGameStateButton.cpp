/*
 * Passes through IDLE before PLAY on a click; the haptic runs even when there is no state manager.
 */
#include "game/ui/ViewSwitchGameStateButton.h"

#include "game/flow/GameStateManager.h"
#include "game/ui/MenuReturn.h"

void ViewSwitchGameStateButton::OnClick() {
    if (GameStateManager* states = GameStateManager::Instance()) {
        states->ChangeState(GameState::IDLE);
        states->ChangeState(GameState::PLAY);
    }
    MenuReturn::MediumHaptic();
}
