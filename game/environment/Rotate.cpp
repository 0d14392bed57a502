/*
 * Turns an object by eulerAngles times speed, scaled by the frame time.
 */
#include "game/environment/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Update() {
    transform().Rotate(eulerAngles * speed * engine::Time::deltaTime, engine::Space::Self);
}
