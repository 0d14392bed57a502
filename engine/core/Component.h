#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a GameObject. The engine calls the hooks below; see
// docs/engine-core.md for their order.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs `routine` at once up to its first wait; it then resumes after Update every frame its
    // wait allows. It stops when this component's object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

protected:
    friend class World;
    friend class GameObject;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // Frame-loop participation; Transform and other passive components opt out.
    virtual bool ReceivesUpdates() const { return true; }

private:
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_EnableDelivered = false; // OnEnable ran and OnDisable has not yet
    int32_t m_ActiveIndex = -1;     // slot in the world's list of running components
    int32_t m_Coroutines = 0;       // running coroutines owned by this component
};

namespace detail {
// Type tests for look-ups: return the component as a T* (as void*) or null.
using ComponentCast = void* (*)(Component*);
template <class T> void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
}

enum class Scope : uint8_t { Self, Children, Parents };
void* FindComponent(const GameObject& from, ComponentCast cast, Scope scope, bool includeInactive);
void CollectComponents(const GameObject& from, ComponentCast cast, Scope scope,
                       bool includeInactive, std::vector<void*>& out);

template <class T> std::vector<T*> Collect(const GameObject& from, Scope scope, bool inactive) {
    std::vector<void*> found;
    CollectComponents(from, &CastTo<T>, scope, inactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* p : found)
        out.push_back(static_cast<T*>(p));
    return out;
}
} // namespace detail

template <class T> T* Component::GetComponent() const {
    return static_cast<T*>(
        detail::FindComponent(*m_GameObject, &detail::CastTo<T>, detail::Scope::Self, true));
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return static_cast<T*>(detail::FindComponent(*m_GameObject, &detail::CastTo<T>,
                                                 detail::Scope::Children, includeInactive));
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return static_cast<T*>(detail::FindComponent(*m_GameObject, &detail::CastTo<T>,
                                                 detail::Scope::Parents, includeInactive));
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return detail::Collect<T>(*m_GameObject, detail::Scope::Self, true);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return detail::Collect<T>(*m_GameObject, detail::Scope::Children, includeInactive);
}

} // namespace engine
