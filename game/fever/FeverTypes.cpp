#include "game/fever/FeverTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/fever/FeverScript.h"

void RegisterFeverTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<FeverScript>("FeverScript");
}
