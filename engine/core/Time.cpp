/*
 * Puts the shared clock back to a new run: nothing elapsed, normal speed and a fixed step of 0.02
 * seconds.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    fixedUnscaledDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedTime = 0.0;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
}

} // namespace engine
