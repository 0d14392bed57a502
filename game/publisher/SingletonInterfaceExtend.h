#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
}

namespace Qz {

// Base of the platform implementations behind the bridge's managers.
class IPlatformInterface {
public:
    virtual ~IPlatformInterface() = default;
};

// Creates the platform implementation of a bridge manager by class name: "Qz." + tag + the
// platform ("Qz.ADDesktop" for the ads manager on this build; a phone build registers its own).
class SingletonInterfaceExtend {
public:
    using Factory = std::function<std::unique_ptr<IPlatformInterface>()>;

#if defined(__ANDROID__)
    static constexpr const char* c_Platform = "Android";
#else
    static constexpr const char* c_Platform = "Desktop";
#endif

    static void Register(const std::string& className, Factory factory);
    static bool IsRegistered(const std::string& className);

    // Leaves `mInterface` empty, with an error naming the class, when no such class is
    // registered or it does not implement U.
    template <class U>
    static void AssemblyCreate(engine::Component* single, const std::string& tag,
                               std::unique_ptr<U>& mInterface) {
        (void)single;
        const std::string className = std::string("Qz.") + tag + c_Platform;
        std::unique_ptr<IPlatformInterface> made = Create(className);
        if (!made) return;
        if (U* implementation = dynamic_cast<U*>(made.get())) {
            made.release();
            mInterface.reset(implementation);
            return;
        }
        engine::Log::Error("qz : ", className, " does not implement the manager's interface");
    }

private:
    static std::unique_ptr<IPlatformInterface> Create(const std::string& className);
};

} // namespace Qz
