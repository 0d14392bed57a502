/*
 * Turns a request into a delayed burst: Fire sets a flag, Update adds up frame time until Delay is
 * reached, and InstantFire does the burst, or skips the wait when called directly.
 */
#include "game/rewards/ConfettiCanonScript.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/VibrationsScript.h"

void ConfettiCanonScript::Fire() {
    FireRequested = true;
}

void ConfettiCanonScript::Update() {
    if (!FireRequested) return;
    Timer += engine::Time::deltaTime;
    if (Timer < Delay) return;
    FireRequested = false;
    // Reset here so that the next request waits its full Delay too.
    Timer = 0.0f;
    InstantFire();
}

void ConfettiCanonScript::InstantFire() {
    for (engine::ParticleSystem* emitter : GetComponentsInChildren<engine::ParticleSystem>(true))
        emitter->Play(false);
    VibrationsScript::Vibrate(HapticTypes::MediumImpact, 0.1f);
}
