/*
 * Tells whether an object holds a component of a named type by comparing registered names,
 * optionally searching down through its children. Nothing is cached, so each call walks the
 * components again.
 */
#include "game/track/ComponentNames.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

bool HasOwn(const engine::GameObject& object, std::string_view typeName) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // A component whose type is not registered has no chain to walk and is passed over.
    for (const auto& component : object.components()) {
        // A derived type counts as its registered bases too.
        for (const engine::TypeInfo* t = registry.FindFor(*component); t; t = t->base)
            if (t->name == typeName) return true;
    }
    return false;
}

// Depth first: the object is tested before its children, and the first match ends the search.
bool HasBelow(const engine::GameObject& object, std::string_view typeName) {
    if (HasOwn(object, typeName)) return true;
    for (const engine::Transform* child : object.transform().children())
        if (HasBelow(child->gameObject(), typeName)) return true;
    return false;
}

} // namespace

bool ComponentNames::Has(const engine::GameObject& object, std::string_view typeName,
                         bool descendants) {
    return descendants ? HasBelow(object, typeName) : HasOwn(object, typeName);
}
