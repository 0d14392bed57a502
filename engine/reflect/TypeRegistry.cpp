/*
 * Stores type descriptions and answers lookups by name, by C++ type and along the chain of base
 * types. The registry owns each TypeInfo, and both maps and the base links hold plain pointers to
 * it, so descriptions are kept at a fixed address once added.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Returns null for an unlisted value; where two names share a value, the first entry wins.
const char* EnumTable::NameOf(int64_t value) const {
    for (auto& [name, v] : entries)
        if (v == value) return name.c_str();
    return nullptr;
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
    for (auto& [n, v] : entries)
        if (n == name) return v;
    return std::nullopt;
}

// The search starts at the most derived type, so a field there hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// Comparing addresses is enough because each C++ type has a single TypeInfo. A type counts as
// being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeInfo::ForEachField(
    const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const {
    // Bases first; recursing keeps every clone of a component free of a heap list.
    if (base) base->ForEachField(visit);
    // Passes the owning type along, since a caller needs its fromObject to reach the field.
    for (const FieldInfo& f : fields)
        visit(*this, f);
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    // The existing TypeInfo is reused so that base links from derived types stay valid; pointers
    // to its old fields and methods do not.
    if (auto it = m_ByType.find(type); it != m_ByType.end()) {
        // Registering twice (a second RegisterEngineTypes) starts the description afresh.
        TypeInfo& info = *it->second;
        info.fields.clear();
        info.methods.clear();
        return info;
    }
    // A clash is only logged: the name then finds the newer type, while lookup by C++ type still
    // finds both.
    if (m_ByName.count(name)) Log::Error("Two types registered under the name ", name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // The raw pointer outlives growth of the vector, which moves the unique_ptr and not the
    // TypeInfo.
    TypeInfo* raw = info.get();
    m_Types.push_back(std::move(info));
    m_ByName[name] = raw;
    m_ByType.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(std::string(name));
    return it == m_ByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : m_Types)
        out.push_back(t.get());
    // Sorting by name makes the result independent of registration order.
    std::sort(out.begin(), out.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return out;
}

} // namespace engine
