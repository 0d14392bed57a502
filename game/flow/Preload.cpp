#include "game/flow/Preload.h"

#include "engine/assets/SceneManager.h"
#include "game/flow/ForcePreload.h"
#include "game/flow/LoadingScene.h"
#include "game/shop/Database.h"

void Preload::Awake() {
    // Main reached after this scene is not a direct start.
    ForcePreload::isForced = false;
}

void Preload::Start() {
    OrvanePackages::Tool::Data::Database::Subscribe(this, [this] { OnDataStoreReady(); });
}

void Preload::OnDestroy() {
    OrvanePackages::Tool::Data::Database::Unsubscribe(this);
}

void Preload::OnDataStoreReady() {
    if (LoadingScene* loading = LoadingScene::Instance()) {
        loading->Load("Main", engine::LoadSceneMode::Single);
        return;
    }
    // Preload opened without the boot scene: there is no loader to ask.
    engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Single);
}
