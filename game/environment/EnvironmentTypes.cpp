#include "game/environment/EnvironmentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/environment/FxManager.h"
#include "game/environment/ThemeManagerScript.h"

void RegisterEnvironmentTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<ThemeManagerScript>("ThemeManagerScript");
    registry.AddComponent<FxManager>("FxManager");
}
