/*
 * Sends the win event when a collider carrying a ChiselColliderScript enters the trigger in PLAY
 * or FINISH.
 */
#include "game/chisel/EndOfTheRoadScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/chisel/ChiselColliderScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/Objective.h"

void EndOfTheRoadScript::OnTriggerEnter(engine::Collider& other) {
    if (Stopped || !other.GetComponent<ChiselColliderScript>()) return;
    GameStateManager* states = GameStateManager::Instance();
    // Without a manager the state counts as START, so no win is sent.
    const GameState state = states ? states->CurrentState() : GameState::START;
    if (state == GameState::PLAY || state == GameState::FINISH) Objective::NotifyWin.Invoke();
}
