#include "game/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/ExitView.h"
#include "game/ui/TurntableViewScript.h"
#include "game/ui/UIManager.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<UIManager>("UIManager");
    registry.AddComponent<TurntableViewScript>("TurntableViewScript");
    registry.AddComponent<ExitView>("ExitView");
}
