/*
 * Settles a revive video: if completed it revives the game and adds two lives, otherwise it ends
 * the game and returns to the menu from the interstitial's callback.
 */
#include "game/ui/MegaReviveButton.h"

#include "game/chisel/ChiselLivesManager.h"
#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void MegaReviveButton::WatchedRV(bool completed) {
    GameScript* game = GameScript::Instance();
    if (completed) {
        if (game) game->Revive();
        if (ChiselLivesManager* lives = ChiselLivesManager::Instance()) {
            lives->AddLife(1.0f);
            lives->AddLife(1.0f);
        }
        return;
    }
    // The game is declared over before the interstitial is requested.
    if (game) game->RealGameOver();
    Kestrix::ShowInterstitial([] { MenuReturn::BackToMenu(true); }, false,
                              std::string("level_fail"));
}
