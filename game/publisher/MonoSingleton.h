#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/publisher/MonoSingletonPath.h"
#include "game/publisher/SingletonInterfaceExtend.h"
#include "game/utilities/TypeExtension.h"

#include <memory>
#include <mutex>
#include <string>

namespace Qz {

// Base of the partner bridge's managers: a component on a scene object named after the manager
// (found, or created and kept across scene loads, on first use), holding the platform
// implementation of its interface U. T declares `static constexpr const char* c_Tag` ("AD").
template <class T, class U> class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!engine::World::HasCurrent()) return nullptr;
        std::lock_guard<std::mutex> guard(mLock);
        if (T* existing = mInstance.get()) return existing;
        const std::string name = OrvanePackages::Tech::TypeExtension::FriendlyName<T>();
        engine::GameObject* holder = FindOrCreateHolder(name);
        T* instance = holder->GetComponent<T>();
        if (!instance) instance = &holder->AddComponent<T>();
        engine::Log::Info("Instance Name: ", holder->name);
        mInstance.Reset(instance);
        if (!instance->mInterface)
            SingletonInterfaceExtend::AssemblyCreate(instance, T::c_Tag, instance->mInterface);
        return instance;
    }

    // The platform implementation; empty when none could be created (calls then do nothing).
    std::unique_ptr<U> mInterface;

    // Where the manager's object lives; a manager hides this with a path of its own, and the
    // empty one makes its object a root named after the manager.
    static constexpr MonoSingletonPath c_MonoSingletonPath{};

protected:
    static inline engine::Ref<T> mInstance;
    static inline std::mutex mLock;

private:
    static engine::GameObject* FindOrCreateHolder(const std::string& name) {
        std::string_view path = T::c_MonoSingletonPath.PathInHierarchy;
        if (path.empty()) path = name;
        if (engine::GameObject* found = engine::GameObject::Find(path)) return found;
        // Create the missing part of the path, the first element as a root kept across loads.
        engine::Transform* parent = nullptr;
        engine::GameObject* current = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string_view part = path.substr(
                start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            engine::Transform* existing = parent ? parent->Find(part) : nullptr;
            if (!parent)
                if (engine::GameObject* root = engine::GameObject::Find("/" + std::string(part)))
                    existing = &root->transform();
            if (existing) {
                current = &existing->gameObject();
            } else {
                current = &engine::GameObject::Create(std::string(part), parent);
                if (!parent) engine::DontDestroyOnLoad(*current);
            }
            parent = &current->transform();
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return current;
    }
};

} // namespace Qz
