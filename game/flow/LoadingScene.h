#pragma once

#include "engine/assets/SceneManager.h"
#include "game/flow/SingletonMB.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>

// The boot scene's loader: when it starts it loads "Preload" beside the boot scene, and it loads
// the scenes asked for after that ("Main", from Preload), and shows the running load's progress
// on the boot scene's loading bar.
class LoadingCustomSlider;

class LoadingScene : public SingletonMB<LoadingScene> {
public:
    void Load(const std::string& sceneName, engine::LoadSceneMode mode);

    // The running scene load, or null.
    const std::shared_ptr<engine::AsyncOperation>& CurrentLoad() const { return m_LoadSceneAsync; }

    LoadingCustomSlider* Slider() const { return m_Slider.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<LoadingCustomSlider> m_Slider;
    std::shared_ptr<engine::AsyncOperation> m_LoadSceneAsync;
};
