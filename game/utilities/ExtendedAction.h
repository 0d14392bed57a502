#pragma once

#include "game/utilities/DelayManager.h"

#include <functional>

namespace OrvanePackages::Tech {

// `ExtendedAction::Delay(action, seconds)`: the action, run later (see DelayManager).
struct ExtendedAction {
    static DelayAction& Delay(std::function<void()> _Action, float _Delay) {
        return DelayManager::CreateDelayer(std::move(_Action), _Delay);
    }
};

} // namespace OrvanePackages::Tech
