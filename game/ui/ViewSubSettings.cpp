/*
 * Gathers the view components found under the panel into m_SubComponents once, on waking.
 */
#include "game/ui/ViewSubSettings.h"

void ViewSubSettings::Awake() {
    ViewComponent::Awake();
    for (ViewComponent* c : GetComponentsInChildren<ViewComponent>(true))
        m_SubComponents.emplace_back(c);
}
