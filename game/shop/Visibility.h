/*
 * Defines the states a view passes through as it fades, and declares their name table, whose
 * numbers must match the enum.
 */
#pragma once

#include "engine/reflect/ValueType.h"

#include <cstdint>

namespace OrvanePackages::Tech::Structure {

enum class Visibility : int32_t { Hidden = 0, FadingIn = 1, Visible = 2, FadingOut = 3 };

} // namespace OrvanePackages::Tech::Structure

template <> struct engine::EnumTraits<OrvanePackages::Tech::Structure::Visibility> {
    static const engine::EnumTable& Table();
};
