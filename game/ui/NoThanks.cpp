/*
 * Ends the run first, then zeroes the current score, and leaves the return to the menu to the
 * interstitial's callback; absent singletons are skipped.
 */
#include "game/ui/NoThanks.h"

#include "game/flow/GameScript.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void NoThanks::CALLBACK_buttonClicked() {
    if (GameScript* game = GameScript::Instance()) game->RealGameOver();
    if (ScoreManager* scores = ScoreManager::Instance()) scores->SetCurrentScore(0);
    Kestrix::ShowInterstitial([] { MenuReturn::BackToMenu(false); }, false,
                              std::string("level_fail"));
}
