/*
 * Ends the level at once and leaves the return to the menu to the interstitial's callback.
 */
#include "game/ui/ViewNoThanksButton.h"

#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void ViewNoThanksButton::OnClick() {
    if (GameScript* game = GameScript::Instance()) game->RealGameOver();
    Kestrix::ShowInterstitial([] { MenuReturn::BackToMenu(false); }, false,
                              std::string("level_fail"));
    // Sent outside the callback, so it does not depend on the callback running.
    MenuReturn::CustomEvent("Level_fail", "0");
}
