/*
 * Diverts a first start in Main to Preload by a one-shot flag.
 */
#include "game/flow/ForcePreload.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"

void ForcePreload::Awake() {
    if (!isForced) return;
    engine::Log::Info("Start from Main > Force Preload");
    // Static, so it stays cleared across the scene load.
    isForced = false;
    engine::SceneManager::LoadScene("Preload");
}
