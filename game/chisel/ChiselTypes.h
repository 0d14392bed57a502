/*
 * Declares the one call that registers the chisel component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterChiselTypes(engine::TypeRegistry& registry);
