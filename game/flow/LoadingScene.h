#pragma once

#include "engine/assets/SceneManager.h"
#include "game/flow/SingletonMB.h"

#include <memory>
#include <string>

// The boot scene's loader: when it starts it loads "Preload" beside the boot scene, and it loads
// the scenes asked for after that ("Main", from Preload). The loading bar that shows the
// progress comes with the boot screen.
class LoadingScene : public SingletonMB<LoadingScene> {
public:
    void Load(const std::string& sceneName, engine::LoadSceneMode mode);

    // The running scene load, or null.
    const std::shared_ptr<engine::AsyncOperation>& CurrentLoad() const { return m_LoadSceneAsync; }

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    std::shared_ptr<engine::AsyncOperation> m_LoadSceneAsync;
};
