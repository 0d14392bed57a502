/*
 * Finds a readable name for a run-time type in three steps: fixed names for common value types,
 * then the registered name, then the demangled C++ name without its namespaces.
 */
#include "game/utilities/TypeExtension.h"

#include "engine/reflect/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace OrvanePackages::Tech {

namespace {

// The demangler allocates its result with malloc, hence free as the deleter. If it fails, the raw
// name is returned.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// "Qz::TjManager" -> "TjManager"; qualifiers inside template arguments are left alone.
std::string WithoutNamespaces(const std::string& name) {
    // For "ns::Box<ns::Item>" the search backwards starts at '<' and gives "Box<ns::Item>"; from
    // the end of the string it would give "Item>".
    size_t end = name.find('<');
    if (end == std::string::npos) end = name.size();
    size_t cut = name.rfind("::", end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace

std::string TypeExtension::FriendlyName(const std::type_info& type) {
    return FriendlyName(std::type_index(type));
}

std::string TypeExtension::FriendlyName(std::type_index type) {
    if (type == typeid(int32_t)) return "Int32";
    if (type == typeid(int64_t)) return "Int64";
    if (type == typeid(uint32_t)) return "UInt32";
    if (type == typeid(float)) return "Single";
    if (type == typeid(double)) return "Double";
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(char)) return "Char";
    if (type == typeid(std::string)) return "String";
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type))
        return info->name;
    return WithoutNamespaces(Demangle(type.name()));
}

} // namespace OrvanePackages::Tech
