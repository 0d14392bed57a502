/*
 * Counts the delay down, then lets the subclass read its start through BeginRun and move through
 * Advance until it reports the target reached.
 */
#include "game/utilities/TimedAnimationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <typeinfo>

float TimedAnimationComponent::FrameTime() {
    return engine::Time::deltaTime;
}

void TimedAnimationComponent::Step(float deltaTime) {
    if (IsDestroying()) return;
    Temps += deltaTime;
    if (Temps < Delay) return;
    if (!Running) {
        BeginRun();
        // Only the exact same class is replaced, so a move and a scale can run together on one
        // object.
        for (const auto& other : gameObject().components()) {
            if (other.get() == this || typeid(*other) != typeid(*this)) continue;
            auto* animation = static_cast<TimedAnimationComponent*>(other.get());
            if (animation->Running && !animation->IsDestroying()) engine::Destroy(animation);
        }
        Running = true;
    }
    if (Advance(deltaTime)) engine::Destroy(this);
}
