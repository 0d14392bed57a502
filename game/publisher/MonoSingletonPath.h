#pragma once

#include <string_view>

namespace Qz {

// Where a bridge manager's object lives in the scene hierarchy ("QzSDK/TjManager"). A manager
// declares it as `static constexpr Qz::MonoSingletonPath c_MonoSingletonPath{"..."};`, hiding
// MonoSingleton's empty one, with which its object is a root named after the manager.
struct MonoSingletonPath {
    std::string_view PathInHierarchy;
};

} // namespace Qz
