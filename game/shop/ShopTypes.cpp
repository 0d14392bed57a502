#include "game/shop/ShopTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/shop/TrySkinController.h"

void RegisterShopTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<TrySkinController>("TrySkinController");
}
