/*
 * Declares the one call that registers the utility types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterUtilitiesTypes(engine::TypeRegistry& registry);
