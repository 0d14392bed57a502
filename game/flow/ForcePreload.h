#pragma once

#include "engine/core/Component.h"

// Sends a direct start of "Main" through "Preload": the first time an object of Main carrying
// it is created since the program started, and the game has not passed through Preload, it
// loads Preload at once. Later loads of Main pass.
class ForcePreload : public engine::Component {
public:
    // True until the game has been through Preload or has been sent there once.
    static inline bool isForced = true;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
