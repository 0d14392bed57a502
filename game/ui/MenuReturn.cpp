/*
 * Passes menu actions on to the level, game, score and analytics singletons, skipping a step whose
 * instance is null.
 */
#include "game/ui/MenuReturn.h"

#include "game/chisel/ChiselScript.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/TjManager.h"

void MenuReturn::HideChisel() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    if (ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr) chisel->HideChisel();
}

// MainMenu runs while the old score is still set; the reset to 0 follows it.
void MenuReturn::BackToMenu(bool hideChisel) {
    if (hideChisel) HideChisel();
    if (GameScript* game = GameScript::Instance()) game->MainMenu();
    if (ScoreManager* scores = ScoreManager::Instance()) scores->SetCurrentScore(0);
    MediumHaptic();
}

void MenuReturn::MediumHaptic() {
    VibrationsScript::Vibrate(HapticTypes::MediumImpact);
}

void MenuReturn::CustomEvent(const std::string& eventId, const std::string& label) {
    if (Qz::TjManager* tj = Qz::TjManager::Instance()) tj->TJCustomEvent(eventId, label);
}

// Without a level manager the answer is 1, which MainMenuView treats as a level that hides its
// group.
int32_t MenuReturn::CurrentLevel() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    return levels ? levels->CurrentLevel() : 1;
}
