/*
 * Keeps one program-wide map from class name to factory, which Register() fills and
 * AssemblyCreate() reads through Create().
 */
#include "game/publisher/SingletonInterfaceExtend.h"

#include <unordered_map>

namespace Qz {

namespace {
// A function-local static exists from its first use, whatever the order of static initialisation.
std::unordered_map<std::string, SingletonInterfaceExtend::Factory>& Factories() {
    static std::unordered_map<std::string, SingletonInterfaceExtend::Factory> factories;
    return factories;
}
} // namespace

void SingletonInterfaceExtend::Register(const std::string& className, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[className] = std::move(factory);
}

bool SingletonInterfaceExtend::IsRegistered(const std::string& className) {
    return Factories().count(className) != 0;
}

std::unique_ptr<IPlatformInterface> SingletonInterfaceExtend::Create(const std::string& className) {
    auto it = Factories().find(className);
    // An empty std::function counts as unregistered, since calling it would throw.
    if (it == Factories().end() || !it->second) {
        engine::Log::Error("qz : no platform class ", className);
        return nullptr;
    }
    return it->second();
}

} // namespace Qz
