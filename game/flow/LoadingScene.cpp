/*
 * Starts scene loads and hands the current load's progress to the slider every frame.
 */
#include "game/flow/LoadingScene.h"

#include "engine/core/World.h"
#include "game/flow/LoadingCustomSlider.h"

void LoadingScene::Awake() {
    m_Slider = engine::FindObjectOfType<LoadingCustomSlider>();
}

void LoadingScene::Start() {
    Load("Preload", engine::LoadSceneMode::Additive);
}

void LoadingScene::Update() {
    if (!m_LoadSceneAsync) return;
    if (LoadingCustomSlider* slider = m_Slider.get())
        slider->SetProgressAt(m_LoadSceneAsync->progress());
}

void LoadingScene::Load(const std::string& sceneName, engine::LoadSceneMode mode) {
    // A later call replaces the handle, so the bar then follows the newer load.
    m_LoadSceneAsync = engine::SceneManager::LoadSceneAsync(sceneName, mode);
}
