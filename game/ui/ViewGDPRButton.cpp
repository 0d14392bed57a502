/*
 * Opens the privacy settings, then raises OnGDPRDisplayed, on which ViewSettings closes its panel.
 */
#include "game/ui/ViewGDPRButton.h"

#include "game/publisher/Kestrix.h"

void ViewGDPRButton::OnClick() {
    Kestrix::ShowGDPRSettings(nullptr);
    OnGDPRDisplayed.Invoke();
}
