/*
 * Builds a runtime description of each C++ type a serialized field can have, so that code holding
 * only a void* to a field can copy, read and change it. ValueTypeOf<T>() forwards to
 * detail::MakeValueType<T>(), whose chain of type tests picks one ValueKind and fills in the
 * function pointers that go with it. Callers look at the kind first and then use the matching
 * group of pointers; a list leads on to its element's description through element(). The void*
 * carries no type, so pointer and ValueType must belong together.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class PersistentEvent;
struct TypeInfo;

// Tells which group of pointers in ValueType is set: only Enum, ObjectRef, Asset and List have
// accessors of their own, and the other kinds leave all but assign null.
enum class ValueKind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Enum,
    Curve,
    ObjectRef,
    Asset,
    List,
    Record,
    Event,
};

// Names of an enumeration's values, for content files and logs.
struct EnumTable {
    std::vector<std::pair<std::string, int64_t>> entries;
    const char* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
};

// Specialise for every enumeration used in a serialized field:
//   template <> struct engine::EnumTraits<GameState> {
//       static const engine::EnumTable& Table();
//   };
template <class E> struct EnumTraits;

// How a serialized value of one C++ type is read, copied and walked. One static instance per
// type, made by ValueTypeOf<T>().
struct ValueType {
    ValueKind kind;
    std::string name;
    bool hasRefs = false; // holds object references somewhere inside (remapped on Instantiate)
    // Copy assignment, so dst must already hold a constructed object of this type; raw memory will
    // not do.
    void (*assign)(void* dst, const void* src) = nullptr;

    // Int: the integer width in bytes (4 or 8).
    // Enum:
    const EnumTable* (*enumTable)() = nullptr;
    int64_t (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int64_t) = nullptr;
    // ObjectRef: set converts a GameObject to its component of the field's type when needed and
    // fails when the target has the wrong type.
    Object* (*refGet)(const void*) = nullptr;
    bool (*refSet)(void*, Object*) = nullptr;
    // Asset (std::shared_ptr<A>):
    std::type_index assetType = typeid(void);
    // Takes a type-erased pointer and casts it without a check, so compare its real type with
    // assetType first.
    void (*assetSet)(void*, std::shared_ptr<void>) = nullptr;
    // List (std::vector<E>):
    const ValueType* (*element)() = nullptr;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    // No bounds check here, and a later listResize may move the elements and leave the returned
    // address dangling.
    void* (*listAt)(void*, size_t) = nullptr;
    // Record (a plain struct registered with TypeRegistry::AddRecord):
    std::type_index recordType = typeid(void);
};

// Declared ahead of detail because the list branch of MakeValueType calls it for the element type,
// which is how nested lists such as std::vector<std::vector<float>> are described.
template <class T> const ValueType& ValueTypeOf();

namespace detail {

template <class T> void Assign(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

// These traits match the exact template and hand out the type inside it. A const-qualified type
// does not match, nor does a vector with a custom allocator.
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };

// Null clears the field. Otherwise the target itself is tried first, then its owner: a GameObject
// field given a component takes the component's object, and a component field given an object or a
// sibling component searches that object with GetComponent. For example, a Ref<Camera> handed a
// Transform ends up on a Camera of the same object. On false the field keeps its old value.
template <class T> bool SetRef(void* field, Object* target) {
    Ref<T>& ref = *static_cast<Ref<T>*>(field);
    if (!target) {
        ref.Reset();
        return true;
    }
    if (T* t = dynamic_cast<T*>(target)) {
        ref.Reset(t);
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(target)) {
            ref.Reset(&c->gameObject());
            return true;
        }
    } else {
        GameObject* go = dynamic_cast<GameObject*>(target);
        if (!go)
            if (auto* c = dynamic_cast<Component*>(target)) go = &c->gameObject();
        if (go)
            if (T* t = go->GetComponent<T>()) {
                ref.Reset(t);
                return true;
            }
    }
    return false;
}

template <class T> Object* GetRef(const void* field) {
    const Ref<T>& ref = *static_cast<const Ref<T>*>(field);
    return ref ? ref.object() : nullptr;
}

// The static is built on first use, once per T, so the returned address stays the same from then
// on. Branch order matters: std::string and PersistentEvent are classes as well and would become
// records if the last branch were tried first.
template <class T> const ValueType& MakeValueType() {
    static const ValueType type = [] {
        ValueType t{};
        t.assign = &Assign<T>;
        if constexpr (std::is_same_v<T, bool>) {
            t.kind = ValueKind::Bool, t.name = "bool";
        } else if constexpr (std::is_same_v<T, int32_t>) {
            // The one integer type matched; another width fits no branch and stops the build at
            // the static_assert.
            t.kind = ValueKind::Int, t.name = "int";
        } else if constexpr (std::is_same_v<T, float>) {
            t.kind = ValueKind::Float, t.name = "float";
        } else if constexpr (std::is_same_v<T, double>) {
            t.kind = ValueKind::Double, t.name = "double";
        } else if constexpr (std::is_same_v<T, std::string>) {
            t.kind = ValueKind::String, t.name = "string";
        } else if constexpr (std::is_same_v<T, Vector2>) {
            t.kind = ValueKind::Vector2, t.name = "Vector2";
        } else if constexpr (std::is_same_v<T, Vector3>) {
            t.kind = ValueKind::Vector3, t.name = "Vector3";
        } else if constexpr (std::is_same_v<T, Vector4>) {
            t.kind = ValueKind::Vector4, t.name = "Vector4";
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            t.kind = ValueKind::Quaternion, t.name = "Quaternion";
        } else if constexpr (std::is_same_v<T, Color>) {
            t.kind = ValueKind::Color, t.name = "Color";
        } else if constexpr (std::is_same_v<T, Rect>) {
            t.kind = ValueKind::Rect, t.name = "Rect";
        } else if constexpr (std::is_same_v<T, AnimationCurve>) {
            t.kind = ValueKind::Curve, t.name = "AnimationCurve";
        } else if constexpr (std::is_same_v<T, PersistentEvent>) {
            t.kind = ValueKind::Event, t.name = "event";
            t.hasRefs = true;
        } else if constexpr (std::is_enum_v<T>) {
            t.kind = ValueKind::Enum, t.name = "enum";
            t.enumTable = [] { return &EnumTraits<T>::Table(); };
            t.enumGet = [](const void* v) {
                return static_cast<int64_t>(*static_cast<const T*>(v));
            };
            // No check against the enum table: a number without a name is stored as it is.
            t.enumSet = [](void* v, int64_t x) { *static_cast<T*>(v) = static_cast<T>(x); };
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            t.kind = ValueKind::ObjectRef, t.name = "reference";
            t.hasRefs = true;
            t.refGet = &GetRef<Target>;
            t.refSet = &SetRef<Target>;
        } else if constexpr (IsSharedPtr<T>::value) {
            using Target = typename IsSharedPtr<T>::Target;
            t.kind = ValueKind::Asset, t.name = "asset";
            t.assetType = typeid(Target);
            t.assetSet = [](void* f, std::shared_ptr<void> a) {
                *static_cast<T*>(f) = std::static_pointer_cast<Target>(std::move(a));
            };
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            t.kind = ValueKind::List, t.name = "list";
            // Building a list's description first builds its element's: a list of floats gets
            // false, a list of Ref values true.
            t.hasRefs = ValueTypeOf<E>().hasRefs;
            t.element = [] { return &ValueTypeOf<E>(); };
            t.listSize = [](const void* v) { return static_cast<const T*>(v)->size(); };
            t.listResize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
            t.listAt = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
        } else {
            static_assert(std::is_class_v<T>, "unsupported serialized field type");
            t.kind = ValueKind::Record, t.name = "record";
            // Records are walked for references whenever they are copied; cheap enough.
            t.hasRefs = true;
            t.recordType = typeid(T);
        }
        return t;
    }();
    return type;
}

} // namespace detail

template <class T> const ValueType& ValueTypeOf() {
    return detail::MakeValueType<T>();
}

} // namespace engine
