/*
 * Adds up elapsed time and derives the scale from a sine of it. Each step multiplies the recorded
 * InitScale, not the current scale, so errors do not build up.
 */
#include "game/utilities/StartSizeOscillationsComponent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

void StartSizeOscillationsComponent::Awake() {
    InitScale = transform().localScale();
}

void StartSizeOscillationsComponent::Start() {
    Step(engine::Time::deltaTime);
}

void StartSizeOscillationsComponent::Update() {
    Step(engine::Time::deltaTime);
}

void StartSizeOscillationsComponent::Step(float deltaTime) {
    if (IsDestroying()) return;
    Temps += deltaTime;
    // With Amplitude 0.1, Frequence 1 and no phase, Temps 0.25 gives 1.1.
    Scale = 1.0f +
            Amplitude * std::sin(6.2831855f * Frequence * Temps + DephasageDegres * 0.017453292f);
    transform().SetLocalScale(InitScale * Scale);
}
