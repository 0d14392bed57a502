/*
 * Declares the call that registers the UI's component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterUiTypes(engine::TypeRegistry& registry);
