/*
 * Switches a post-process volume on in the SCRAPE_AGAIN state and off in the others, by listening
 * to the game state event.
 */
#include "game/environment/PostProcessManager.h"

#include "engine/render/PostProcessVolume.h"
#include "game/flow/GameStateManager.h"

void PostProcessManager::Awake() {
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { OnGameStateChanged(s); });
}

void PostProcessManager::OnDestroySpecific() {
    // The callback captures this, so it has to go before the object does, or the event would call
    // into a destroyed manager.
    GameStateManager::OnGameStateChanged.Remove(this);
}

void PostProcessManager::OnGameStateChanged(GameState state) {
    if (state == GameState::SCRAPE_AGAIN)
        StartEffect();
    else
        StopEffect();
}

void PostProcessManager::StartEffect() {
    if (engine::PostProcessVolume* volume = Effect.get()) volume->SetEnabled(true);
}

void PostProcessManager::StopEffect() {
    if (engine::PostProcessVolume* volume = Effect.get()) volume->SetEnabled(false);
}
