#include "game/flow/Preload.h"

#include "engine/assets/SceneManager.h"
#include "game/flow/ForcePreload.h"
#include "game/flow/LoadingScene.h"

void Preload::Awake() {
    // Main reached after this scene is not a direct start.
    ForcePreload::isForced = false;
}

void Preload::Start() {
    OnDataStoreReady();
}

void Preload::OnDataStoreReady() {
    if (LoadingScene* loading = LoadingScene::Instance()) {
        loading->Load("Main", engine::LoadSceneMode::Single);
        return;
    }
    // Preload opened without the boot scene: there is no loader to ask.
    engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Single);
}
