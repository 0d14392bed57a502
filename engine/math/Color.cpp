/*
 * Converts colours to and from hex text. Both FromHex forms share one parser: the one with an
 * error argument does the work, and the other wraps it and logs the reason on failure. ToHex
 * writes alpha even when it is 1.
 */
#include "engine/math/Color.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text, std::string& error) {
    if (text.empty() || text.front() != '#') {
        error = "colour must start with '#'";
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) {
        error = "colour needs 6 or 8 hex digits after '#', found " + std::to_string(digits.size());
        return std::nullopt;
    }
    // Alpha starts at 1 because six digits fill just the first three slots.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            error = "'" + std::string(digits.substr(i, 2)) + "' is not a hex byte";
            return std::nullopt;
        }
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    error.clear();
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> Color::FromHex(std::string_view text) {
    std::string error;
    std::optional<Color> color = FromHex(text, error);
    if (!color) Log::Warning("Color::FromHex: \"", text, "\": ", error);
    return color;
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (int i = 0; i < 4; ++i) {
        // Clamping keeps the byte within 0 to 255, so both digit lookups stay inside the table. A
        // component of 0.5 gives 127.5, which rounds to the even 128 and prints "80".
        const int byte = Mathf::RoundToInt(Mathf::Clamp01((*this)[i]) * 255.0f);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

} // namespace engine
