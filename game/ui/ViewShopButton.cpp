/*
 * Checks the player's cohort once, on waking, and hides the group on an exact match.
 */
#include "game/ui/ViewShopButton.h"

#include "game/publisher/Kestrix.h"

void ViewShopButton::Awake() {
    ViewComponent::Awake();
    if (Kestrix::GetPlayerCohort() == "ContreControlV1_5") HideGroup();
}
