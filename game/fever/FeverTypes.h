/*
 * Declares the registration of the fever components; a reference parameter needs only the forward
 * declaration.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterFeverTypes(engine::TypeRegistry& registry);
