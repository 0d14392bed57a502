#include "game/shop/ExtensionMethodsDouble.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace OrvanePackages::Tool::Collectible {

namespace {

// "n" and "N" appear twice, as the table always had them; changing them would change texts.
constexpr std::array<const char*, 41> c_Suffixes = {
    "",  "k", "m", "b", "t", "q", "Q", "u", "U", "s", "S", "p", "P", "o",
    "O", "n", "N", "d", "D", "g", "G", "h", "H", "l", "L", "i", "I", "j",
    "J", "n", "N", "c", "C", "x", "X", "w", "W", "y", "Y", "z", "Z"};

std::string Suffix(size_t index) {
    if (index < c_Suffixes.size()) return c_Suffixes[index];
    const size_t k = index - c_Suffixes.size();
    return {static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)};
}

} // namespace

std::string ExtensionMethodsDouble::ToShortString(double value) {
    if (std::isnan(value) || value < 1) return "0";
    if (std::isinf(value)) return "Inf";
    // Every digit of the whole number, never an exponent form.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::round(value));
    std::string s = digits;
    const size_t n = s.size();
    if (n <= 3) return s;
    std::string shortText = s.substr(0, 3);
    if (n % 3 > 0) shortText.insert(n % 3, ".");
    return shortText + Suffix((n - 1) / 3);
}

} // namespace OrvanePackages::Tool::Collectible
