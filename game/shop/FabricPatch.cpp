/*
 * Keeps the list of named patch factories in registration order.
 */
#include "game/shop/FabricPatch.h"

namespace OrvanePackages::Tech::Structure {

namespace {
// A function-local static, so the list is already built even when a registration runs during
// static initialization.
std::vector<std::pair<std::string, FabricPatch::Factory>>& Factories() {
    static std::vector<std::pair<std::string, FabricPatch::Factory>> factories;
    return factories;
}
} // namespace

const std::vector<std::pair<std::string, FabricPatch::Factory>>& FabricPatch::Registered() {
    return Factories();
}

void FabricPatch::RegisterFactory(const std::string& name, Factory factory) {
    // The name is the key: a second factory under a known name is dropped.
    for (const auto& entry : Factories())
        if (entry.first == name) return;
    Factories().emplace_back(name, std::move(factory));
}

} // namespace OrvanePackages::Tech::Structure
