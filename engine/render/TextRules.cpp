/*
 * Stateless character and tag rules: where a line may break, how a tag value loses its quotes and
 * becomes a colour, and how a code point is written as UTF-8. ParseColor unquotes its value first;
 * the other functions stand alone.
 */
#include "engine/render/TextRules.h"

namespace engine {

bool TextRules::IsCjk(char32_t c) {
    // The first range runs unbroken from the radicals through CJK punctuation and kana to the main
    // ideographs.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Latin marks are listed too, because a preceding space or CJK character would otherwise allow a
// break before them.
bool TextRules::NoBreakBefore(char32_t c) {
    switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'）':
    case U'」':
    case U'』':
    case U'》':
    case U'〉':
    case U'】':
    case U'…':
    case U'”':
    case U'’':
    case U'%':
    case U'％':
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U':':
    case U';':
    case U')':
    case U']':
    case U'}':
        return true;
    default:
        return false;
    }
}

bool TextRules::NoBreakAfter(char32_t c) {
    switch (c) {
    case U'（':
    case U'「':
    case U'『':
    case U'《':
    case U'〈':
    case U'【':
    case U'“':
    case U'‘':
    case U'(':
    case U'[':
    case U'{':
        return true;
    default:
        return false;
    }
}

std::string_view TextRules::Unquote(std::string_view s) {
    // Strips one matching pair. The size test keeps a lone quote from serving as both ends, and ""
    // becomes empty.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

std::optional<Color> TextRules::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        std::string error;
        // The error text is dropped; callers see only whether there is a colour.
        return Color::FromHex(value, error);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named table[] = {
        {"white", Color::white()},
        {"black", Color::black()},
        {"red", Color::red()},
        {"green", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},
        {"magenta", Color::magenta()},
        {"grey", Color::gray()},
        {"gray", Color::gray()},
        {"orange", Color(1.0f, 0.5f, 0.0f, 1.0f)},
    };
    for (const Named& n : table)
        if (n.name == value) return n.color;
    return std::nullopt;
}

// The size of c picks one to four bytes: U+4F60 becomes E4 BD A0. The value is not validated, so c
// must already be a proper code point.
void TextRules::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace engine
