#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/utilities/TypeExtension.h"

#include <string_view>

namespace OrvanePackages::Tech {

// The look-up shared by both scene-singleton bases: the first active component of type T in the
// loaded scenes (null when there is none; nothing is ever created), with a warning naming T when
// the scenes hold more than one.
template <class T> T* FindSceneSingleton(std::string_view duplicateWarning) {
    if (!engine::World::HasCurrent()) return nullptr;
    T* found = engine::FindObjectOfType<T>();
    if (!found) return nullptr;
    if (engine::FindObjectsOfType<T>(true).size() > 1)
        engine::Log::Warning(duplicateWarning, TypeExtension::FriendlyName<T>());
    return found;
}

} // namespace OrvanePackages::Tech
