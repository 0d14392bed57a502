/*
 * Declares the single call that registers the environment components with a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterEnvironmentTypes(engine::TypeRegistry& registry);
