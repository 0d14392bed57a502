#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The rules both text layouts (3D labels and UI text) follow, so that a sentence breaks and
// colours the same way wherever it is shown.
class TextRules {
public:
    // CJK ideographs, kana, hangul and full-width forms: lines may break around them.
    static bool IsCjk(char32_t c);
    // Closing punctuation (Chinese and Latin) never starts a line.
    static bool NoBreakBefore(char32_t c);
    // Opening punctuation never ends a line.
    static bool NoBreakAfter(char32_t c);
    // A <color=...> value: "#RRGGBB[AA]" or a colour name, optionally in quotes.
    static std::optional<Color> ParseColor(std::string_view value);
    // The value of a tag without its quotes ("3" or '3' -> 3).
    static std::string_view Unquote(std::string_view value);
    static void AppendUtf8(std::string& out, char32_t c);
};

} // namespace engine
