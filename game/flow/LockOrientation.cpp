/*
 * Records the world Euler angles once, then writes them back every frame.
 */
#include "game/flow/LockOrientation.h"

#include "engine/core/Transform.h"

void LockOrientation::Awake() {
    InitEulerAngles = transform().eulerAngles();
}

void LockOrientation::Update() {
    transform().SetEulerAngles(InitEulerAngles);
}
