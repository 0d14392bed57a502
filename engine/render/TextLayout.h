#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class Mesh;
class Sprite;
class Texture2D;

// Which point of the text block sits at the object's origin.
enum class TextAnchor : int32_t {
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
// How lines line up with each other inside the block.
enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

struct EnumTable;
template <class E> struct EnumTraits;
template <> struct EnumTraits<TextAnchor> { static const EnumTable& Table(); };
template <> struct EnumTraits<TextAlignment> { static const EnumTable& Table(); };

struct TextLayoutSettings {
    // One em is characterSize * fontSize / 10 world units (fontSize 0 counts as 10), so the
    // defaults give 1-unit letters and (0.1, 100) does too with a finer request.
    float characterSize = 1.0f;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    // Width > 0 wraps lines (at spaces, and between CJK characters) and sets the block width;
    // height > 0 sets the block height used for anchoring. Text is never clipped.
    Vector2 rectSize;
    // Tags: <sprite=N> (icon N of the sprite list), <color=#RRGGBB[AA]> or a colour name ...
    // </color>; <b> <i> are accepted and ignored. Other text in angle brackets stays as is.
    bool richText = true;
    Color color = Color::white();
    float tabSize = 4.0f; // in spaces

    bool operator==(const TextLayoutSettings&) const = default;
};

struct TextLayoutResult {
    int lineCount = 0;
    Vector2 size;          // of the laid-out block in world units
    int glyphCount = 0;    // quads of visible glyphs
    int spriteCount = 0;   // inline icons placed
    int missingGlyphs = 0; // characters the font does not have
    // Sub-mesh 1 + k holds the icons drawn from spriteTextures[k].
    std::vector<Texture2D*> spriteTextures;
};

// Turns a UTF-8 string into a flat mesh in the XY plane facing -z (readable from a camera
// looking +z): sub-mesh 0 holds the glyph quads (uvs into the font atlas), the next ones the
// inline sprites, one sub-mesh per sprite texture. Vertex colours carry the text colour.
class TextLayout {
public:
    static TextLayoutResult Build(Font& font, std::string_view text,
                                  const TextLayoutSettings& settings,
                                  const std::vector<std::shared_ptr<Sprite>>* sprites, Mesh& mesh);
    // Invalid sequences become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    // CJK ideographs, kana, hangul and full-width forms: lines may break around them.
    static bool IsCjk(char32_t c);
};

} // namespace engine
