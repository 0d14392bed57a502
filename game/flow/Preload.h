#pragma once

#include "engine/core/Component.h"

// The "Preload" scene's step: once the game's data store is ready, asks the boot scene's loader
// for "Main" (replacing the loaded scenes). The shop's data store does not exist yet, so it is
// ready at once; the shop will make this wait for it. Passing here also tells the direct-start
// guard of Main (ForcePreload) that the start went the normal way.
class Preload : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void OnDataStoreReady();
};
