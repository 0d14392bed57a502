/*
 * Looks up the rigid body once, then wakes it on any physics step that finds it asleep.
 */
#include "game/flow/NeverSleep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void NeverSleep::Awake() {
    RB = GetComponent<engine::Rigidbody>();
    if (!RB) engine::Destroy(this);
}

void NeverSleep::FixedUpdate() {
    if (engine::Rigidbody* body = RB.get(); body && body->IsSleeping()) body->WakeUp();
}
