/*
 * Puts the return to the main menu in the interstitial's callback, where the chisel is hidden
 * before MainMenu runs and the haptic follows it.
 */
#include "game/ui/ViewNextButton.h"

#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void ViewNextButton::OnClick() {
    Kestrix::ShowInterstitial(
        [] {
            MenuReturn::HideChisel();
            if (GameScript* game = GameScript::Instance()) game->MainMenu();
            MenuReturn::MediumHaptic();
        },
        false, std::string("level_win"));
}
