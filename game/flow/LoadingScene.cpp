#include "game/flow/LoadingScene.h"

void LoadingScene::Start() {
    Load("Preload", engine::LoadSceneMode::Additive);
}

void LoadingScene::Load(const std::string& sceneName, engine::LoadSceneMode mode) {
    m_LoadSceneAsync = engine::SceneManager::LoadSceneAsync(sceneName, mode);
}
