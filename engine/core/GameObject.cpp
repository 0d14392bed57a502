/*
 * Creates, looks up and searches scene objects. Creation, activation and adding components are
 * passed straight to the current World, so the code here changes no hierarchy itself. Lookups by
 * name walk the live scenes from their roots, while tag lookups let the World do the walk.
 * Component searches work on untyped pointers: the templates in the header pass in a cast function
 * and a scope, and turn the resulting void* back into the requested type.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

// Takes ownership of the transform, which must not be null as it is dereferenced here. The raw
// pointer is kept before the move empties the unique_ptr, and pushing the transform first gives it
// index 0 in the component list.
GameObject::GameObject(std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)) {
    m_Transform = transform.get();
    transform->m_GameObject = this;
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), nullptr, parent);
}

GameObject& GameObject::CreateIn(Scene& scene, std::string name) {
    return World::Current().CreateGameObject(std::move(name), &scene, nullptr);
}

GameObject& GameObject::Create(std::string name, std::unique_ptr<Transform> transform,
                               Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), nullptr, parent,
                                             std::move(transform));
}

void GameObject::SetActive(bool value) {
    World::Current().SetActive(*this, value);
}

// The reference is taken before the move because the unique_ptr is empty afterwards. A null
// component is not allowed.
Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    World::Current().AddComponent(*this, std::move(component));
    return ref;
}

namespace {
// Depth first, parent before children. An inactive or dying object hides its whole subtree, so a
// match below it is not found. With children B and X under a root, an X inside B is returned
// before the root's own X.
GameObject* FindByName(GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return nullptr;
    if (go.name == name) return &go;
    for (Transform* child : go.transform().children())
        if (GameObject* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}
} // namespace

// A plain name is searched at any depth; a name with a slash anywhere is matched from a root. "X"
// finds a nested X, "/X" only a root called X, and "A/B/C" looks for the path "B/C" below a root
// A. Returns null for empty text or no match.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Current();
    if (nameOrPath.empty()) return nullptr;
    bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    for (auto& scene : world.Scenes()) {
        if (!scene->IsLive()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (slash == std::string_view::npos && !rooted) {
                if (GameObject* found = FindByName(*root, nameOrPath)) return found;
                continue;
            }
            // Without a slash substr takes the whole remaining text, so "/X" compares the root
            // with "X" and returns it just below.
            std::string_view first = nameOrPath.substr(0, slash);
            if (root->name != first || !root->activeInHierarchy()) continue;
            if (slash == std::string_view::npos) return root;
            // A miss or an inactive target does not end the search: a later root with the same
            // name, in this scene or the next, still gets its turn.
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Current().ForEachGameObject(
        [&](GameObject& go) {
            // The callback has no way to stop the walk, so the test on found keeps the first match
            // from being overwritten by later ones.
            if (!found && go.tag == tag) found = &go;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachGameObject(
        [&](GameObject& go) {
            if (go.tag == tag) out.push_back(&go);
        },
        false);
    return out;
}

namespace detail {

namespace {
// The cast gives null when the component is not of the wanted type. Its result must already point
// at the T part of the object, since the caller does a static_cast from void* to T*, which adjusts
// nothing.
void* FirstOn(const GameObject& go, ComponentCast cast) {
    for (auto& c : go.components())
        if (!c->IsDestroying())
            if (void* p = cast(c.get())) return p;
    return nullptr;
}

// Tests go itself before its children. Unless includeInactive is set, an inactive object ends the
// descent, so its subtree is skipped with it.
void* FirstInChildren(const GameObject& go, ComponentCast cast, bool includeInactive) {
    if (!includeInactive && !go.activeInHierarchy()) return nullptr;
    if (void* p = FirstOn(go, cast)) return p;
    for (Transform* child : go.transform().children())
        if (void* p = FirstInChildren(child->gameObject(), cast, includeInactive)) return p;
    return nullptr;
}

void AllInChildren(const GameObject& go, ComponentCast cast, bool includeInactive,
                   std::vector<void*>& out) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (!c->IsDestroying())
            if (void* p = cast(c.get())) out.push_back(p);
    for (Transform* child : go.transform().children())
        AllInChildren(child->gameObject(), cast, includeInactive, out);
}
} // namespace

// Returns the first match in search order, or null. Self ignores includeInactive. Parents begins
// with the object itself and, unlike Children, does apply the active test to it.
void* FindComponent(const GameObject& from, ComponentCast cast, Scope scope, bool includeInactive) {
    switch (scope) {
    case Scope::Self:
        return FirstOn(from, cast);
    case Scope::Children:
        // The object itself is always searched, as its own children are.
        if (void* p = FirstOn(from, cast)) return p;
        for (Transform* child : from.transform().children())
            if (void* p = FirstInChildren(child->gameObject(), cast, includeInactive)) return p;
        return nullptr;
    case Scope::Parents:
        for (Transform* t = &from.transform(); t; t = t->parent()) {
            // Skips this level only: the loop still steps to the parent, so an active ancestor
            // further up can match.
            if (!includeInactive && !t->gameObject().activeInHierarchy()) continue;
            if (void* p = FirstOn(t->gameObject(), cast)) return p;
        }
        return nullptr;
    }
    return nullptr;
}

// Appends to out without clearing it, so matches follow whatever the caller already has there. The
// order is the object's own components first, then each child's subtree in turn for Children, or
// each ancestor going upwards for Parents.
void CollectComponents(const GameObject& from, ComponentCast cast, Scope scope,
                       bool includeInactive, std::vector<void*>& out) {
    switch (scope) {
    case Scope::Self:
        for (auto& c : from.components())
            if (!c->IsDestroying())
                if (void* p = cast(c.get())) out.push_back(p);
        return;
    case Scope::Children:
        for (auto& c : from.components())
            if (!c->IsDestroying())
                if (void* p = cast(c.get())) out.push_back(p);
        for (Transform* child : from.transform().children())
            AllInChildren(child->gameObject(), cast, includeInactive, out);
        return;
    case Scope::Parents:
        for (Transform* t = &from.transform(); t; t = t->parent()) {
            if (!includeInactive && !t->gameObject().activeInHierarchy()) continue;
            for (auto& c : t->gameObject().components())
                if (void* p = cast(c.get())) out.push_back(p);
        }
        return;
    }
}

} // namespace detail

} // namespace engine
