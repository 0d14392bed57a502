#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the game turns JSON text into a document. A document nested past MaxDepth or
// longer than MaxBytes is refused before any tree is built, so no walk over a document (the
// content loader's, a dump, a destructor) can run out of stack. Limits in docs/content-format.md.
class JsonReader {
public:
    static constexpr size_t MaxDepth = 128;
    static constexpr size_t MaxBytes = size_t{16} << 20;

    struct Problem {
        std::string jsonPath; // JSON pointer of the value at fault, or empty for the whole text
        std::string message;
        std::string detail; // where the text stops being JSON, in the parser's words
        // "at /a/0: nested deeper than 128 levels", "not valid JSON" (without the detail).
        std::string ToString() const;
    };

    // The document, or nothing with `problem` set.
    static std::optional<nlohmann::json> Parse(std::string_view text, Problem& problem);
    // As Parse, with the problem as Problem::ToString() gives it.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    // A key as a JSON pointer token: "~" becomes "~0" and "/" becomes "~1".
    static std::string EscapePointerToken(const std::string& key);
};

} // namespace engine
