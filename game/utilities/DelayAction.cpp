/*
 * Ends a delay by raising its events around the stored action, if one is set, then destroys the
 * whole game object holding it.
 */
#include "game/utilities/DelayAction.h"

#include "engine/core/GameObject.h"

namespace OrvanePackages::Tech {

DelayAction& DelayAction::SetAction(std::function<void()> action) {
    m_Action = std::move(action);
    return *this;
}

void DelayAction::TimeOut() {
    Finish();
    OnDelayCompleted.Invoke();
    OnActionStart.Invoke();
    if (m_Action) m_Action();
    OnActionCompleted.Invoke();
    engine::Destroy(gameObject());
}

} // namespace OrvanePackages::Tech
