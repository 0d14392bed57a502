#include "game/fever/FeverScript.h"

// The gauge has no parts to slide away yet.
void FeverScript::HideFever() {}
