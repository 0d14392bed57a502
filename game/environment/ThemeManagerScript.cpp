#include "game/environment/ThemeManagerScript.h"

// No theme exists yet, so there is nothing to record or to choose.
void ThemeManagerScript::Init() {}
void ThemeManagerScript::ChangeTheme() {}
