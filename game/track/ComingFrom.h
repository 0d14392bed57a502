#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/ValueType.h"

#include <cstdint>

// The side from which a new track element flies into its place.
enum class ComingFrom : int32_t {
    TOP = 0,
    BOTTOM = 1,
    RIGHT = 2,
    LEFT = 3,
    FRONT = 4,
    BACK = 5,
};

// Where an element coming from `side` starts, relative to its final place, in the track's axes:
// 20 units toward that side; zero for a value outside the enumeration (placed directly).
engine::Vector3 ComingFromOffset(ComingFrom side);

template <> struct engine::EnumTraits<ComingFrom> { static const engine::EnumTable& Table(); };
