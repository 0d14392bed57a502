#pragma once

#include <functional>

namespace OrvanePackages::Tech {

class Delay;
class DelayAction;

// Makes delays, each on a new scene object named "Delayer : Pending"; they are returned not
// started (Begin starts them).
class DelayManager {
public:
    static DelayAction& CreateDelayer(std::function<void()> _Action, float _Delay);
    static Delay& CreateDelayer(float _Delay);
};

} // namespace OrvanePackages::Tech
