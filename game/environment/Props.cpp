/*
 * Moves an object along world z by Speed, scaled by the frame time.
 */
#include "game/environment/Props.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Props::Update() {
    transform().Translate(engine::Vector3(0.0f, 0.0f, Speed * engine::Time::deltaTime),
                          engine::Space::World);
}
