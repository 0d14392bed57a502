#pragma once

#include "game/shop/Data.h"

#include <cstdint>

namespace OrvanePackages::Tool::Data {

// The player's saved state for one configuration, joined to it by configId.
template <class C> struct Progress : Data {
    int32_t configId = 0;
    const C* config = nullptr; // resolved when the database is read

    const C* GetConfig() const { return config; }
};

} // namespace OrvanePackages::Tool::Data
