#pragma once

#include <type_traits>

namespace Qz {

// Makes the one instance of a bridge singleton: T keeps its parameterless constructor
// non-public and befriends this class; OnSingletonInit runs once the object exists.
struct SingletonCreator {
    template <class T> static T* CreateSingleton() {
        static_assert(
            !std::is_default_constructible_v<T>,
            "Non-Public Constructor() not found! (the singleton's constructor is public)");
        T* instance = new T();
        instance->OnSingletonInit();
        return instance;
    }
};

} // namespace Qz
