#pragma once

#include "engine/core/Event.h"
#include "game/utilities/Delay.h"

#include <functional>

namespace OrvanePackages::Tech {

// A delay that runs an action when its time is up.
class DelayAction : public Delay {
public:
    engine::Event<> OnActionStart;
    engine::Event<> OnActionCompleted;

    DelayAction& SetAction(std::function<void()> action);

protected:
    void TimeOut() override;

private:
    std::function<void()> m_Action;
};

} // namespace OrvanePackages::Tech
