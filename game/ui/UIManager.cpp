#include "game/ui/UIManager.h"

// There are no view templates to load yet.
void UIManager::Init() {}
