#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A named node of the scene: one Transform, an ordered list of components, a tag, a layer and
// an active flag. Created through Create (or Instantiate) and owned by its scene; it is deleted
// only by Destroy or DestroyImmediate.
class GameObject : public Object {
public:
    // A new root object of the active scene (or a child of `parent`), active.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject& CreateIn(Scene& scene, std::string name = "GameObject");
    // Same, with a transform of a derived type (a UI RectTransform).
    static GameObject& Create(std::string name, std::unique_ptr<Transform> transform,
                              Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int32_t layer = 0;

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool value);

    Transform& transform() const { return *m_Transform; }
    Scene* scene() const { return m_Scene; }
    bool CompareTag(std::string_view value) const { return tag == value; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        return static_cast<T*>(
            detail::FindComponent(*this, &detail::CastTo<T>, detail::Scope::Self, true));
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(detail::FindComponent(*this, &detail::CastTo<T>,
                                                     detail::Scope::Children, includeInactive));
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(detail::FindComponent(*this, &detail::CastTo<T>,
                                                     detail::Scope::Parents, includeInactive));
    }
    template <class T> std::vector<T*> GetComponents() const {
        return detail::Collect<T>(*this, detail::Scope::Self, true);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return detail::Collect<T>(*this, detail::Scope::Children, includeInactive);
    }
    // Components in order, the transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // The first active object with this name (or this path of names from a root: "A/B/C").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    std::vector<std::unique_ptr<Component>> m_Components;
    Transform* m_Transform = nullptr;
    Scene* m_Scene = nullptr;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
};

} // namespace engine
