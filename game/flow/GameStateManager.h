#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/flow/SingletonMB.h"

namespace Qz {
class PushItem;
}

// Holds the one game state and announces every change of it.
class GameStateManager : public SingletonMB<GameStateManager> {
public:
    // Raised after every effective change, with the new state.
    static inline engine::Event<GameState> OnGameStateChanged;

    // The hot-push icon of the main menu; may be absent.
    engine::Ref<Qz::PushItem> PushIconItem;

    GameState CurrentState() const { return _currentState; }
    GameState PreviousState() const { return _previousState; }

    // The only way to change the state. A change to the current state does nothing.
    void ChangeState(GameState newState);

protected:
    bool ReceivesUpdates() const override { return false; }

private:
    GameState _currentState = GameState::START;
    GameState _previousState = GameState::START;
};
