/*
 * Declares the one call that registers the obstacle components; a forward declaration of the
 * registry is enough for it.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterObstaclesTypes(engine::TypeRegistry& registry);
