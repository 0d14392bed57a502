#include "game/ui/MegaReviveButton.h"

#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void MegaReviveButton::WatchedRV(bool completed) {
    GameScript* game = GameScript::Instance();
    if (completed) {
        if (game) game->Revive();
        // The two spare lives (ChiselLivesManager.AddLife) join when the chisel's lives exist.
        return;
    }
    if (game) game->RealGameOver();
    Kestrix::ShowInterstitial([] { MenuReturn::BackToMenu(true); }, false,
                              std::string("level_fail"));
}
