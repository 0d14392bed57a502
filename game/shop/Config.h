#pragma once

#include "game/shop/Data.h"

#include <string>

namespace OrvanePackages::Tool::Data {

// Authored configuration.
struct Config : Data {
    std::string name;
};

} // namespace OrvanePackages::Tool::Data
