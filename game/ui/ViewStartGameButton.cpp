/*
 * Decides on each press whether the level starts at once or the reward wheel opens first. When the
 * wheel opens, the start is left to a static callback on the wheel, so the press handler returns
 * without starting anything.
 */
#include "game/ui/ViewStartGameButton.h"

#include "game/flow/GameScript.h"
#include "game/publisher/ADManager.h"
#include "game/shop/TrySkinController.h"
#include "game/ui/MenuReturn.h"
#include "game/ui/TurntableViewScript.h"

#include "engine/core/GameObject.h"

bool ViewStartGameButton::WantsRewardWheel() {
    const TrySkinController* tryskin = TrySkinController::Instance();
    if (tryskin && tryskin->IsTrySkin) return false;
    // Level 3 starts at once; level 4 goes on to the ad check.
    if (MenuReturn::CurrentLevel() < 4) return false;
    Qz::ADManager* ads = Qz::ADManager::Instance();
    return ads && ads->IsAdReady("dj_mfzs");
}

void ViewStartGameButton::OnPointerDown(engine::ui::PointerEventData&) {
    TurntableViewScript* wheel = TurntableViewScript::Instance.get();
    if (!WantsRewardWheel() || !wheel) {
        if (wheel) wheel->Hide();
        StartGame();
        return;
    }
    if (wheel->gameObject().activeSelf()) return; // already offered
    // The callback sits in a static and may outlast this button, so the reference is tested before
    // the call.
    engine::Ref<ViewStartGameButton> self = this;
    TurntableViewScript::OnVideoCompleted = [self](bool completed) {
        if (self) self->OnRewardedVideoCompleted(completed);
    };
    wheel->Show();
}

// The flag is ignored: the level starts whether it is true or false.
void ViewStartGameButton::OnRewardedVideoCompleted(bool) {
    if (TurntableViewScript* wheel = TurntableViewScript::Instance.get()) wheel->Hide();
    StartGame();
}

void ViewStartGameButton::StartGame() {
    if (GameScript* game = GameScript::Instance()) game->StartGame();
    MenuReturn::MediumHaptic();
}
