/*
 * Splits a URL query at '&' and '=', decodes both halves of a parameter and joins them again as
 * one "--name=value" string. The work stops at the first bad parameter and returns no list at all,
 * so a caller never gets half of the options. Results keep the order of the query, and a repeated
 * name yields a repeated option.
 */
#include "engine/platform/UrlArguments.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: "%41" is 'A', '+' is a space. Control characters (a
// newline, a NUL) have no place in an option and are refused rather than passed on.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            // Both hex digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses
            // it, while "%41" has size 3 and passes.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so that "%0A" is caught like a raw newline. The unsigned cast
        // keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as below
        // 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        out += c;
    }
    return out;
}

} // namespace

std::optional<std::vector<std::string>>
UrlArguments::FromQuery(std::string_view query, const std::set<std::string, std::less<>>& allowed,
                        std::string* error) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (part.empty()) continue; // "a=1&&b=2", a trailing '&'
        const size_t eq = part.find('=');
        const auto name = Decode(part.substr(0, eq));
        // No '=' leaves the value unset and gives "--name"; "name=" has an empty value and gives
        // "--name=".
        const auto value = eq == std::string_view::npos ? std::optional<std::string>()
                                                        : Decode(part.substr(eq + 1));
        if (!name || (eq != std::string_view::npos && !value)) {
            if (error)
                *error = "bad URL parameter '" + std::string(part) +
                         "' (a broken %-escape or a control character)";
            return std::nullopt;
        }
        // The decoded name is compared, so "l%61ng" is accepted where "lang" is allowed.
        if (!allowed.count(*name)) {
            if (error) *error = "unknown URL parameter '" + *name + "'";
            return std::nullopt;
        }
        arguments.push_back("--" + *name + (value ? "=" + *value : std::string()));
    }
    return arguments;
}

} // namespace engine
