#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace OrvanePackages::Tech {

// Readable type names for logs: the registered name of a game type, the runtime names of the
// usual value types ("Int32", "Single", "String"), and containers written as their kind with
// the friendly names of their arguments in square brackets ("List[Int32]",
// "Dictionary[String,Single]").
struct TypeExtension {
    template <class T> static std::string FriendlyName();

    // The name of a type known only at run time: its registered name, or its C++ name without
    // namespaces.
    static std::string FriendlyName(const std::type_info& type);
    static std::string FriendlyName(std::type_index type);

private:
    template <class T> struct Names {
        static std::string Get() { return FriendlyName(typeid(T)); }
    };
    template <class E, class A> struct Names<std::vector<E, A>> {
        static std::string Get() { return "List[" + FriendlyName<E>() + "]"; }
    };
    template <class K, class V, class C, class A> struct Names<std::map<K, V, C, A>> {
        static std::string Get() {
            return "Dictionary[" + FriendlyName<K>() + "," + FriendlyName<V>() + "]";
        }
    };
    template <class K, class V, class H, class E, class A>
    struct Names<std::unordered_map<K, V, H, E, A>> {
        static std::string Get() {
            return "Dictionary[" + FriendlyName<K>() + "," + FriendlyName<V>() + "]";
        }
    };
};

template <class T> std::string TypeExtension::FriendlyName() {
    return Names<T>::Get();
}

} // namespace OrvanePackages::Tech
