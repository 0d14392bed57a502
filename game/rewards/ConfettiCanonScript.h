#pragma once

#include "engine/core/Component.h"

// A confetti cannon: the parent of one or more particle emitters that burst together, at once
// or after its Delay.
class ConfettiCanonScript : public engine::Component {
public:
    float Delay = 0.0f;
    float Timer = 0.0f;
    bool FireRequested = false;

    // Bursts Delay seconds from now, at the earliest on the next frame; a second request does
    // not restart the wait.
    void Fire();
    void InstantFire();

protected:
    void Update() override;
};
