#include "game/ui/ViewStartGameButton.h"

#include "game/flow/GameScript.h"
#include "game/publisher/ADManager.h"
#include "game/shop/TrySkinController.h"
#include "game/ui/MenuReturn.h"

bool ViewStartGameButton::WantsRewardWheel() {
    const TrySkinController* tryskin = TrySkinController::Instance();
    if (tryskin && tryskin->IsTrySkin) return false;
    if (MenuReturn::CurrentLevel() < 4) return false;
    Qz::ADManager* ads = Qz::ADManager::Instance();
    return ads && ads->IsAdReady("dj_mfzs");
}

void ViewStartGameButton::OnPointerDown(engine::ui::PointerEventData&) {
    // The reward wheel cannot open yet (TurntableViewScript is only its spinning flag): a press
    // that would open it starts the level as a wheel ending without a spin does, so that the
    // menu never waits for a wheel that does not come. Its opening joins here with the wheel.
    StartGame();
}

void ViewStartGameButton::OnRewardedVideoCompleted(bool) {
    StartGame();
}

void ViewStartGameButton::StartGame() {
    if (GameScript* game = GameScript::Instance()) game->StartGame();
    MenuReturn::MediumHaptic();
}
