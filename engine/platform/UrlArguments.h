#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A web page's URL parameters as command-line options: "?lang=en&seed=7" gives "--lang=en" and
// "--seed=7", which the program's own parser then checks as it checks a command line. The
// value stays glued to its name, so a value that looks like an option ("?lang=--headless") can
// only ever be a value.
struct UrlArguments {
    // Percent escapes and '+' (a space) are decoded in names and values. A name must be one of
    // `allowed` (without the leading "--"); a parameter without '=' is a flag. Fails, with one
    // line naming the parameter, on an unknown name, a bad escape or a control character.
    static std::optional<std::vector<std::string>>
    FromQuery(std::string_view query, const std::set<std::string, std::less<>>& allowed,
              std::string* error);
};

} // namespace engine
