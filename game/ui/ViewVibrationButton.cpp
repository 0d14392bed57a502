/*
 * Ties the toggle to GameScript's vibration flag; with no game instance it reads as on and a write
 * is dropped.
 */
#include "game/ui/ViewVibrationButton.h"

#include "game/flow/GameScript.h"

bool ViewVibrationButton::Setting() const {
    GameScript* game = GameScript::Instance();
    return game ? game->Vibration() : true;
}

void ViewVibrationButton::SetSetting(bool value) const {
    if (GameScript* game = GameScript::Instance()) game->SetVibration(value);
}
