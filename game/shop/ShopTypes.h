/*
 * Declares one registration function, with the registry only forward-declared to spare its header.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterShopTypes(engine::TypeRegistry& registry);
