#pragma once

#include "engine/reflect/FieldRange.h"
#include "engine/reflect/ValueType.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Object;

// The argument an editor-wired event passes to its method (none, or one constant).
using MethodArg = std::variant<std::monostate, bool, int32_t, float, std::string>;

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    // A plain field: the address of the value inside an object of the owning type.
    std::function<void*(void* object)> address;
    // A property (no address): read into / write from a value of `type`.
    std::function<void(const void* object, void* out)> get;
    std::function<void(void* object, const void* in)> set;
    // A scratch value of `type` for properties.
    std::function<std::shared_ptr<void>()> makeValue;
    // Checked on every number of the field as content is read.
    FieldRange range;
    bool IsProperty() const { return !address; }
};

struct MethodInfo {
    std::string name;
    size_t argIndex = 0; // index in MethodArg of the parameter type; 0 = no parameter
    std::function<void(void* object, const MethodArg& arg)> invoke;
};

// A registered type: a component, GameObject itself, or a plain record.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    // At most one component of this type (or a derived one) in a scene: declared by the class
    // with `static constexpr bool OnePerScene = true;`.
    bool onePerScene = false;
    std::function<std::unique_ptr<Component>()> create; // components only
    // Converts an object of this type (or derived) to a pointer of this exact type.
    void* (*fromObject)(Object*) = nullptr;
    std::function<std::shared_ptr<void>()> makeRecord; // records only
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(const TypeInfo& other) const;
    // Every field of the chain, base fields first, with the owning type.
    void ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_Info(info) {}

    template <class V> TypeBuilder& Field(std::string name, V T::*member, FieldRange range = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueTypeOf<V>();
        f.range = range;
        f.address = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
        m_Info.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter (transform placement, UI rectangles).
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                          std::function<void(T&, const V&)> set, FieldRange range = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueTypeOf<V>();
        f.range = range;
        f.get = [get](const void* o, void* out) {
            *static_cast<V*>(out) = get(*static_cast<const T*>(o));
        };
        f.set = [set](void* o, const void* in) {
            set(*static_cast<T*>(o), *static_cast<const V*>(in));
        };
        f.makeValue = [] { return std::static_pointer_cast<void>(std::make_shared<V>()); };
        m_Info.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*m)()) {
        return Add(std::move(name), 0,
                   [m](void* o, const MethodArg&) { (static_cast<T*>(o)->*m)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*m)(bool)) {
        return Add(std::move(name), 1, [m](void* o, const MethodArg& a) {
            (static_cast<T*>(o)->*m)(std::get<bool>(a));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*m)(int32_t)) {
        return Add(std::move(name), 2, [m](void* o, const MethodArg& a) {
            (static_cast<T*>(o)->*m)(std::get<int32_t>(a));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*m)(float)) {
        return Add(std::move(name), 3, [m](void* o, const MethodArg& a) {
            (static_cast<T*>(o)->*m)(std::get<float>(a));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*m)(const std::string&)) {
        return Add(std::move(name), 4, [m](void* o, const MethodArg& a) {
            (static_cast<T*>(o)->*m)(std::get<std::string>(a));
        });
    }

private:
    TypeBuilder& Add(std::string name, size_t argIndex,
                     std::function<void(void*, const MethodArg&)> fn) {
        m_Info.methods.push_back({std::move(name), argIndex, std::move(fn)});
        return *this;
    }
    TypeInfo& m_Info;
};

// All serializable types by name and by C++ type. Registration is explicit (one call per
// module at start-up) so that nothing depends on static initialisers surviving static linking.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // A component type deriving from Base (Component itself, or another registered component).
    template <class T, class Base = engine::Component>
    TypeBuilder<T> AddComponent(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.isComponent = true;
        if constexpr (requires { T::OnePerScene; }) info.onePerScene = T::OnePerScene;
        if constexpr (!std::is_same_v<Base, engine::Component>) info.base = Find(typeid(Base));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        return TypeBuilder<T>(info);
    }

    // A plain struct used as a nested value.
    template <class T> TypeBuilder<T> AddRecord(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return TypeBuilder<T>(info);
    }

    // A non-component object type whose methods editor-wired events may call (GameObject).
    template <class T> TypeBuilder<T> AddObject(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const Object& object) const { return Find(typeid(object)); }
    std::vector<const TypeInfo*> All() const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> m_Types;
    std::unordered_map<std::string, TypeInfo*> m_ByName;
    std::unordered_map<std::type_index, TypeInfo*> m_ByType;
};

// Registers the engine's own types (Transform, GameObject and every engine component).
// Idempotent; the app and the tests call it once before loading content.
void RegisterEngineTypes();

} // namespace engine
