#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Font;
class Sprite;
struct EnumTable;
template <class E> struct EnumTraits;
} // namespace engine

namespace engine::ui {

class UiMesh;

// Which corner, edge middle or centre of the rectangle the text block hugs.
enum class TextAlign : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
// Wrap: lines break to fit the width. Overflow: lines run on past the edges.
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
// Truncate: lines that do not fit the height are left out (the first line always shows).
// Overflow: they run on below.
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

struct TextSettings {
    Font* font = nullptr;
    Font* boldFont = nullptr; // <b>; the regular font when null
    float fontSize = 40.0f;   // canvas units per em
    Color color = Color::white();
    TextAlign alignment = TextAlign::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f; // multiples of the font's line height
    // <color=#RRGGBB[AA]|name> </color>, <b> </b>, <i> </i> (accepted, drawn upright),
    // <size=N|N%> </size>, <sprite=N>. Unknown tags are drawn as they are written.
    bool richText = true;
    const std::vector<std::shared_ptr<Sprite>>* sprites = nullptr; // for <sprite=N>
};

// Where things went, in the rectangle's space.
struct TextLayoutInfo {
    struct Line {
        std::string text; // UTF-8, without tags, trailing spaces and the line break
        Rect rect;        // the line's ink box: pen width by line height
        float baseline = 0.0f;
    };
    struct InlineSprite {
        int index = -1; // N of <sprite=N>
        Rect rect;
        int line = 0;
    };
    std::vector<Line> lines;
    std::vector<InlineSprite> sprites;
    Vector2 size;           // of the whole block (widest line, total height)
    int truncatedLines = 0; // left out by VerticalWrapMode::Truncate
    int missingGlyphs = 0;  // characters the font lacks (drawn as its missing box)
};

// Lays out UI text: parses the rich-text tags, breaks lines (after spaces and around Chinese,
// Japanese and Korean characters and inline icons, never before closing punctuation or after
// opening punctuation, and inside a word only when it alone is wider than the line), aligns
// them in the rectangle and writes glyph and icon quads.
class TextGenerator {
public:
    // `mesh` may be null to only measure.
    static void Generate(std::string_view text, const TextSettings& settings, const Rect& rect,
                         TextLayoutInfo& info, UiMesh* mesh);
    // Width of the text on one line per explicit line break (no wrapping), and the height of
    // the block when wrapped to `width`.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::TextAlign> { static const EnumTable& Table(); };
template <> struct EnumTraits<ui::HorizontalWrapMode> { static const EnumTable& Table(); };
template <> struct EnumTraits<ui::VerticalWrapMode> { static const EnumTable& Table(); };
} // namespace engine
