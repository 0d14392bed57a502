#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/PersistentEvent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

// One named trigger of an Animator and what it starts (calls wired in content: a tween
// component, a particle system, an object to show...).
struct AnimatorTrigger {
    std::string name;
    PersistentEvent action;
};

// Named animation triggers. It holds no states or clips: each trigger runs the calls wired to
// it, so content decides what an animation is. A trigger nobody wired does nothing.
class Animator : public Component {
public:
    std::vector<AnimatorTrigger> triggers;

    void SetTrigger(const std::string& name);
    // How many times SetTrigger was asked for this name, wired or not (for tools and tests).
    int TriggerCount(const std::string& name) const;

protected:
    bool ReceivesUpdates() const override { return false; }

private:
    std::vector<std::pair<std::string, int>> m_Counts;
};

} // namespace engine
