/*
 * Stops running haptics and clears the static hold-off, which would otherwise outlive the scene.
 */
#include "game/environment/VibrationsInitialization.h"

#include "engine/platform/Haptics.h"
#include "game/environment/VibrationsScript.h"

void VibrationsInitialization::Awake() {
    engine::Haptics::StopAll();
    VibrationsScript::TimeToWait = 0.0f;
}
