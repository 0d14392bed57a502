#include "game/GameTypes.h"

void RegisterGameTypes(engine::TypeRegistry& registry) { (void)registry; }
