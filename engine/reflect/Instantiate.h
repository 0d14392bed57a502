#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// Deep copies of a hierarchy (a template or a live object): a new object per object and a new
// component per component with its serialized fields copied (run-time fields stay at their
// constructed defaults), and every reference into the copied hierarchy remapped to the copy.
// The copy's lifecycle (Awake, OnEnable) runs before these return, when it is active.

// A root of the active scene at the original's world position and rotation.
GameObject& Instantiate(const GameObject& original);
// Under `parent` keeping the original's local placement, or its world placement when
// `instantiateInWorldSpace`.
GameObject& Instantiate(const GameObject& original, Transform* parent,
                        bool instantiateInWorldSpace = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// The same for a component: the copy of its whole object is made and the matching component
// of the copy returned.
template <class T> T& Instantiate(const T& original) {
    return *CopyCounterpart(original, Instantiate(original.gameObject()));
}
template <class T>
T& Instantiate(const T& original, Transform* parent, bool instantiateInWorldSpace = false) {
    return *CopyCounterpart(original,
                            Instantiate(original.gameObject(), parent, instantiateInWorldSpace));
}
template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return *CopyCounterpart(original,
                            Instantiate(original.gameObject(), position, rotation, parent));
}

// The component of `copy` that stands where `original` stands in its own hierarchy.
Component* FindCounterpart(const Component& original, GameObject& copy);
template <class T> T* CopyCounterpart(const T& original, GameObject& copy) {
    return dynamic_cast<T*>(FindCounterpart(original, copy));
}

// A copy built in the world's asset scene (inert, nothing runs), under `parent` when given (which
// must be in the asset scene too). Content loading builds nested templates with it.
GameObject& CloneDetached(const GameObject& original, Transform* parent);

// Copies the serialized fields of `source` into `target` (same registered type) without
// remapping; used by Instantiate and by templates with overrides.
bool CopySerializedFields(const Component& source, Component& target);

} // namespace engine
