#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// Looks for components by their registered type name. The track filters its elements by the
// obstacle kinds they hold; naming them this way keeps the track free of every obstacle's
// header, and a kind that is not built (or not registered) yet simply never matches.
struct ComponentNames {
    // On `object`, or also on any of its descendants (inactive ones included).
    static bool Has(const engine::GameObject& object, std::string_view typeName, bool descendants);
};
