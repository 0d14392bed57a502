/*
 * Copies object hierarchies in two passes and brings the result into the live scene. The first
 * pass creates the objects and components in the asset scene, copies their registered fields and
 * records which original became which copy; the second uses that record to redirect references.
 * The Instantiate overloads then set the placement and move the finished copy out, while
 * CloneDetached leaves it in the asset scene. FindCounterpart later matches a component of the
 * original to its copy by exact type and position among equals.
 */
#include "engine/reflect/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/reflect/TypeRegistry.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

// Both objects must be of the given type or derive from it. References are copied as they are, so
// until they are remapped the target still points at the source's objects.
void CopyFields(const Component& source, Component& target, const TypeInfo& type) {
    type.ForEachField([&](const TypeInfo& owner, const FieldInfo& f) {
        // Each field is reached through the type that registered it, because its accessor casts
        // the void pointer straight to that exact type. The const_cast only satisfies fromObject's
        // signature; the source is just read.
        void* from = owner.fromObject(const_cast<Component*>(&source));
        void* to = owner.fromObject(&target);
        if (!f.IsProperty()) {
            f.type->assign(f.address(to), f.address(from));
        } else {
            // A property has no address, so its value travels through a temporary: getter into
            // scratch, then scratch into the target's setter.
            auto scratch = f.makeValue();
            f.get(from, scratch.get());
            f.set(to, scratch.get());
        }
    });
}

// Holds the state of one copy operation; the callers here make a fresh Cloner each time, so pairs
// from an earlier copy are never remapped again.
class Cloner {
public:
    GameObject& Clone(const GameObject& source, Transform* parent) {
        GameObject& root = CloneObject(source, parent);
        // Remapping waits until the whole tree exists, since a component on the first child may
        // refer to the second child, which has no copy yet while the first is being built.
        for (auto& [from, to] : m_Pairs)
            RemapComponent(*from, *to);
        return root;
    }

private:
    GameObject& CloneObject(const GameObject& source, Transform* parent) {
        World& world = World::Current();
        const TypeRegistry& registry = TypeRegistry::Instance();
        const TypeInfo* transformType = registry.FindFor(source.transform());
        // Creating the transform from the source's registered type keeps a derived transform
        // derived in the copy.
        std::unique_ptr<Transform> transform;
        if (transformType && transformType->create)
            transform.reset(dynamic_cast<Transform*>(transformType->create().release()));
        GameObject& copy =
            world.CreateGameObject(source.name, &world.AssetScene(), parent, std::move(transform));
        copy.tag = source.tag;
        copy.layer = source.layer;
        copy.SetActive(source.activeSelf());
        // The object and its transform are separate keys because a reference may point at either
        // one.
        m_Map[&source] = &copy;
        m_Map[&source.transform()] = &copy.transform();
        if (transformType) {
            CopyFields(source.transform(), copy.transform(), *transformType);
            m_Pairs.emplace_back(&source.transform(), &copy.transform());
        }

        const auto& components = source.components();
        // Starts at 1 because the transform, handled above, holds the first slot.
        for (size_t i = 1; i < components.size(); ++i) {
            const Component& c = *components[i];
            // A component being destroyed gets no map entry, so references to it are left
            // unchanged.
            if (c.IsDestroying()) continue;
            const TypeInfo* type = registry.FindFor(c);
            if (!type || !type->create) {
                Log::Error("Instantiate: ", source.name, " has a component of unregistered type ",
                           typeid(c).name(), "; it is not copied");
                continue;
            }
            Component& added = copy.AddComponent(type->create());
            CopyFields(c, added, *type);
            // The enabled flag is carried over by hand, apart from the registered fields.
            added.SetEnabled(c.enabled());
            m_Map[&c] = &added;
            m_Pairs.emplace_back(&c, &added);
        }
        for (Transform* child : source.transform().children())
            if (!child->gameObject().IsDestroying())
                CloneObject(child->gameObject(), &copy.transform());
        return copy;
    }

    // The type is not tested for null because a pair is recorded only after its type was found.
    // Properties are passed over, having no address at which a reference could be rewritten.
    void RemapComponent(const Component& source, Component& target) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(target);
        type->ForEachField([&](const TypeInfo& owner, const FieldInfo& f) {
            if (f.IsProperty() || !f.type->hasRefs) return;
            Remap(f.address(owner.fromObject(&target)), *f.type);
        });
    }

    // Null means the object lies outside the copied hierarchy; callers then keep the reference, so
    // a copy still shares external targets with its original.
    Object* Mapped(Object* o) const {
        auto it = m_Map.find(o);
        return it == m_Map.end() ? nullptr : it->second;
    }

    // Walks a value in place by its kind, recursing through lists and records, so a reference in a
    // record inside a list is reached too. The hasRefs tests spare walking data that holds no
    // references.
    void Remap(void* value, const ValueType& type) {
        switch (type.kind) {
        case ValueKind::ObjectRef:
            if (Object* o = type.refGet(value))
                if (Object* to = Mapped(o)) type.refSet(value, to);
            return;
        case ValueKind::List: {
            const ValueType& element = *type.element();
            if (!element.hasRefs) return;
            size_t n = type.listSize(value);
            for (size_t i = 0; i < n; ++i)
                Remap(type.listAt(value, i), element);
            return;
        }
        case ValueKind::Record: {
            const TypeInfo* record = TypeRegistry::Instance().Find(type.recordType);
            if (!record) return;
            for (const FieldInfo& f : record->fields)
                if (!f.IsProperty() && f.type->hasRefs) Remap(f.address(value), *f.type);
            return;
        }
        // Wired calls keep their targets inside the event, so each is redirected here; a button
        // that calls its own panel then calls the copied panel.
        case ValueKind::Event:
            for (auto& call : static_cast<PersistentEvent*>(value)->calls)
                if (Object* o = call.target.get())
                    if (Object* to = Mapped(o)) call.target.Reset(to);
            return;
        default:
            return;
        }
    }

    // Keys are originals, values their copies, for objects, transforms and other components alike.
    std::unordered_map<const Object*, Object*> m_Map;
    std::vector<std::pair<const Component*, Component*>> m_Pairs;
};

// The copy waits in the asset scene, placed, until it joins the live scene in one step.
void Place(GameObject& copy, Transform* parent, const Vector3* position,
           const Quaternion* rotation) {
    Transform& t = copy.transform();
    // Without a pose the copied local placement stands. With a parent, the world pose is converted
    // to local: under an unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
    if (position && rotation) {
        if (parent)
            t.SetLocalPositionAndRotation(parent->InverseTransformPoint(*position),
                                          Quaternion::Inverse(parent->rotation()) * *rotation);
        else
            t.SetLocalPositionAndRotation(*position, *rotation);
    }
    World& world = World::Current();
    if (parent)
        world.Reparent(t, parent);
    else
        world.MoveGameObjectToScene(copy, world.ActiveScene());
}

} // namespace

GameObject& CloneDetached(const GameObject& original, Transform* parent) {
    return Cloner().Clone(original, parent);
}

// Returns false, leaving the target untouched, unless both have the same registered type exactly;
// a derived type does not match its base.
bool CopySerializedFields(const Component& source, Component& target) {
    const TypeInfo* type = TypeRegistry::Instance().FindFor(source);
    if (!type || type != TypeRegistry::Instance().FindFor(target)) return false;
    CopyFields(source, target, *type);
    return true;
}

// Only position and rotation are taken in world terms; scale remains the original's local scale,
// copied as a field.
GameObject& Instantiate(const GameObject& original) {
    Vector3 position = original.transform().position();
    Quaternion rotation = original.transform().rotation();
    GameObject& copy = Cloner().Clone(original, nullptr);
    Place(copy, nullptr, &position, &rotation);
    return copy;
}

// With a null parent and no world space, the original's local placement becomes the placement of a
// scene root.
GameObject& Instantiate(const GameObject& original, Transform* parent,
                        bool instantiateInWorldSpace) {
    Vector3 position = original.transform().position();
    Quaternion rotation = original.transform().rotation();
    GameObject& copy = Cloner().Clone(original, nullptr);
    if (instantiateInWorldSpace)
        Place(copy, parent, &position, &rotation);
    else
        Place(copy, parent, nullptr, nullptr);
    return copy;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    GameObject& copy = Cloner().Clone(original, nullptr);
    Place(copy, parent, &position, &rotation);
    return copy;
}

// Counts the components of the same exact type before the original, then skips that many in the
// copy. For the third of its type the count is 2, so two matches are passed and the next is
// returned. This relies on the copy keeping the component order.
Component* FindCounterpart(const Component& original, GameObject& copy) {
    const std::type_info& type = typeid(original);
    int occurrence = 0;
    for (auto& c : original.gameObject().components()) {
        if (c.get() == &original) break;
        if (typeid(*c) == type) ++occurrence;
    }
    // The type test comes first so that the counter drops only on matching components.
    for (auto& c : copy.components())
        if (typeid(*c) == type && occurrence-- == 0) return c.get();
    return nullptr;
}

} // namespace engine
