#pragma once

#include <cstdint>

namespace OrvanePackages::Tool::Data {

// Every record of the database: an id unique within its kind.
struct Data {
    int32_t id = 0;
    virtual ~Data() = default;
};

} // namespace OrvanePackages::Tool::Data
