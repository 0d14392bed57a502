#pragma once

#include "engine/core/Component.h"

// Put in the main scene: a new scene starts with no vibration running and no hold-off.
class VibrationsInitialization : public engine::Component {
protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
