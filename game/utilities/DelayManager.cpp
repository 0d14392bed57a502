/*
 * Builds each delay on a game object of its own, because a DelayAction destroys the whole object
 * that holds it when its time is up.
 */
#include "game/utilities/DelayManager.h"

#include "engine/core/GameObject.h"
#include "game/utilities/DelayAction.h"

namespace OrvanePackages::Tech {

DelayAction& DelayManager::CreateDelayer(std::function<void()> _Action, float _Delay) {
    engine::GameObject& holder = engine::GameObject::Create("Delayer : Pending");
    // The reference is good only until the delay times out and destroys the holder.
    DelayAction& delay = holder.AddComponent<DelayAction>();
    delay.SetAction(std::move(_Action));
    delay.SetDelay(_Delay);
    return delay;
}

Delay& DelayManager::CreateDelayer(float _Delay) {
    engine::GameObject& holder = engine::GameObject::Create("Delayer : Pending");
    Delay& delay = holder.AddComponent<Delay>();
    delay.SetDelay(_Delay);
    return delay;
}

} // namespace OrvanePackages::Tech
