/*
 * Applies the frame limit once on waking; later changes to FPS or PrintFPS have no effect.
 */
#include "game/flow/FPSscript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/FrameLimiter.h"
#include "game/flow/PrintFPSscript.h"

void FPSscript::Awake() {
    engine::FrameLimiter::vSync = false;
    engine::FrameLimiter::targetFrameRate = FPS;
    if (PrintFPS) gameObject().AddComponent<PrintFPSscript>();
}
