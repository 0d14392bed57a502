/*
 * Gives callers the registration call for the flow types while only forward-declaring the
 * registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterFlowTypes(engine::TypeRegistry& registry);
