#include "game/environment/FxManager.h"

// The effect templates and their pools do not exist yet.
void FxManager::Init() {}
