#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// The frame rate the game asks for: vertical sync off and a target of `FPS` frames per second;
// with `PrintFPS`, a PrintFPSscript shows the measured rate.
class FPSscript : public engine::Component {
public:
    int32_t FPS = 60;
    bool PrintFPS = false;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
