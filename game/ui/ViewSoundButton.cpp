/*
 * Ties the toggle to GameScript's sound flag; with no game instance it reads as on and a write is
 * dropped.
 */
#include "game/ui/ViewSoundButton.h"

#include "game/flow/GameScript.h"

bool ViewSoundButton::Setting() const {
    GameScript* game = GameScript::Instance();
    return game ? game->Sound() : true;
}

void ViewSoundButton::SetSetting(bool value) const {
    if (GameScript* game = GameScript::Instance()) game->SetSound(value);
}
