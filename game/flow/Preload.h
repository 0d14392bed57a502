#pragma once

#include "engine/core/Component.h"

// The "Preload" scene's step: once the shop's database is ready (read by the scene's
// FabricTailor), asks the boot scene's loader for "Main" (replacing the loaded scenes). Passing
// here also tells the direct-start guard of Main (ForcePreload) that the start went the normal
// way.
class Preload : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void OnDataStoreReady();
};
