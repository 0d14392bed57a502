/*
 * Counts each request for a trigger by name, then runs the actions wired to that name.
 */
#include "engine/tween/Animator.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    auto count = std::find_if(m_Counts.begin(), m_Counts.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (count == m_Counts.end())
        m_Counts.emplace_back(name, 1);
    else
        ++count->second;
    // There is no early exit: triggers sharing a name all run, in list order, with the count
    // already raised.
    for (const AnimatorTrigger& trigger : triggers)
        if (trigger.name == name) trigger.action.Invoke();
}

int Animator::TriggerCount(const std::string& name) const {
    for (const auto& [key, count] : m_Counts)
        if (key == name) return count;
    return 0;
}

} // namespace engine
