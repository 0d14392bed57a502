#pragma once

#include <string>

namespace OrvanePackages::Tool::Collectible {

// Short number texts of prices and amounts: 999, 1.00k, 12.3k, 123k, 1.23m ...
class ExtensionMethodsDouble {
public:
    // "0" below 1 and for a value that is not a number (an undefined price); "Inf" for
    // infinity. Otherwise the value rounded half away from zero, cut to three digits with the
    // suffix of its thousands.
    static std::string ToShortString(double value);
};

} // namespace OrvanePackages::Tool::Collectible
