#pragma once

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/flow/SingletonMB.h"

namespace engine {
class PostProcessVolume;
}

// The screen-wide post-process shown behind the scrape-again offer. It follows the SCRAPE_AGAIN
// state itself, so the picture is right however the offer is opened or left.
class PostProcessManager : public SingletonMB<PostProcessManager> {
public:
    // The volume, disabled in the scene until the offer shows.
    engine::Ref<engine::PostProcessVolume> Effect;

    void StartEffect();
    void StopEffect();

protected:
    void Awake() override;
    void OnDestroySpecific() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void OnGameStateChanged(GameState state);
};
