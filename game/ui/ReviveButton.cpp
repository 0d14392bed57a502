/*
 * Turns the outcome of a rewarded video into either a revive or a lost level.
 */
#include "game/ui/ReviveButton.h"

#include "engine/core/Ref.h"
#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"

void ReviveButton::CALLBACK_buttonClicked() {
    MenuReturn::CustomEvent("Level_fail", "1");
    // The button may be gone when the video answers, so the callback checks this reference before
    // using it.
    engine::Ref<ReviveButton> self = this;
    Kestrix::ShowRewardedVideo(
        [self](bool completed) {
            if (ReviveButton* button = self.get()) button->WatchedRV(completed);
        },
        std::string("revive_video"));
}

void ReviveButton::WatchedRV(bool completed) {
    GameScript* game = GameScript::Instance();
    if (completed) {
        if (game) game->Revive();
        return;
    }
    // The level is ended before the interstitial, whose callback leaves for the menu.
    if (game) game->RealGameOver();
    Kestrix::ShowInterstitial([] { MenuReturn::BackToMenu(true); }, false);
}
