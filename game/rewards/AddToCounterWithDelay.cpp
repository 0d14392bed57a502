/*
 * Counts Delay down by frame time and pays out once, in the update where it reaches zero or less.
 */
#include "game/rewards/AddToCounterWithDelay.h"

#include "engine/core/Time.h"
#include "game/rewards/BalanceScript.h"

void AddToCounterWithDelay::Update() {
    // Keeps an update that arrives after Destroy() from adding the value again.
    if (IsDestroying()) return;
    Delay -= engine::Time::deltaTime;
    if (Delay > 0.0f) return;
    if (BalanceScript* balance = Balance.get()) balance->AddToCounter(ValueToAdd);
    engine::Destroy(*this);
}
