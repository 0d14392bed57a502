/*
 * Ends the level and sends the event at once; the interstitial's callback then returns to the
 * menu, passing `true` where ViewNoThanksButton passes `false`.
 */
#include "game/ui/ViewRestartButton.h"

#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void ViewRestartButton::OnClick() {
    if (GameScript* game = GameScript::Instance()) game->RealGameOver();
    MenuReturn::CustomEvent("Level_fail", "0");
    Kestrix::ShowInterstitial([] { MenuReturn::BackToMenu(true); }, false);
}
