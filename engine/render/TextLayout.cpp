/*
 * Lays out UTF-8 text as a mesh of glyph and icon quads. Build decodes the string, turns
 * characters and rich-text tags into a flat list of items, measures each item, cuts the list into
 * lines, and then emits quads line by line. Later stages index into the same item list, so an item
 * keeps the colour, advance and glyph that earlier stages gave it. The break decisions and tag
 * values come from TextRules. Nothing is kept between calls except what the font itself stores.
 */
#include "engine/render/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRules.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// One unit of layout. The kind decides which fields count: c and glyph for a character, sprite for
// an icon, and neither glyph nor advance for a newline.
struct Item {
    enum Kind { Char, Icon, Newline } kind = Char;
    char32_t c = 0;
    int sprite = -1;
    Color color;
    float advance = 0.0f; // world units, kerning with the previous item included
    const Glyph* glyph = nullptr;
};

bool IsSpace(const Item& it) {
    return it.kind == Item::Char && (it.c == U' ' || it.c == U'\t');
}

bool BreaksAround(const Item& it) {
    return it.kind == Item::Icon || (it.kind == Item::Char && TextLayout::IsCjk(it.c));
}

// Lines may break after a space and on either side of a CJK character or an icon, but never
// right before closing punctuation or right after opening punctuation.
bool CanBreakBefore(const Item& previous, const Item& next) {
    // The two prohibitions are tested first so that they win: an ideographic full stop counts as
    // CJK, yet it stays with the character before it.
    if (next.kind == Item::Char && TextRules::NoBreakBefore(next.c)) return false;
    if (previous.kind == Item::Char && TextRules::NoBreakAfter(previous.c)) return false;
    return IsSpace(previous) || BreaksAround(previous) || BreaksAround(next);
}

std::optional<int> ParseIndex(std::string_view s) {
    s = TextRules::Unquote(s);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole value must be a non-negative number: "3x", "-1" and an empty value all give
    // nullopt.
    if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
    return value;
}

} // namespace

bool TextLayout::IsCjk(char32_t c) {
    return TextRules::IsCjk(c);
}

// The lead byte gives the sequence length and each continuation byte adds six bits: E4 BD A0
// starts as 4, becomes 0x13D, then 0x4F60. A bad sequence costs one byte and yields one U+FFFD, so
// decoding picks up again at the next byte.
std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = uint8_t(text[i]);
        int length = b0 < 0x80           ? 1
                     : (b0 >> 5) == 0x6  ? 2
                     : (b0 >> 4) == 0xE  ? 3
                     : (b0 >> 3) == 0x1E ? 4
                                         : 0;
        // A stray continuation byte has length 0, and a sequence cut off by the end of the text is
        // caught before its missing bytes are read. A lone E4 BD gives two U+FFFD.
        if (length == 0 || i + size_t(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1   ? b0
                     : length == 2 ? (b0 & 0x1F)
                     : length == 3 ? (b0 & 0x0F)
                                   : (b0 & 0x07);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto b = uint8_t(text[i + size_t(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so each of its bytes ends up as
        // U+FFFD.
        if (!ok || c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

TextLayoutResult TextLayout::Build(Font& font, std::string_view text,
                                   const TextLayoutSettings& settings,
                                   const std::vector<std::shared_ptr<Sprite>>* sprites,
                                   Mesh& mesh) {
    TextLayoutResult result;
    // A negative characterSize counts as 0 and a fontSize of 0 or less as 10; 0.5 with 20 gives
    // 0.5 * 20 / 10 = 1 unit.
    const float em = std::max(0.0f, settings.characterSize) *
                     float(settings.fontSize > 0 ? settings.fontSize : 10) / 10.0f;
    const float scale = em / float(font.pixelSize()); // world units per atlas pixel
    const float lineHeight = font.lineHeight() * scale * settings.lineSpacing;
    const float ascender = font.ascender() * scale;

    // 1. Characters, icons and line ends with their colours.
    const std::u32string chars = DecodeUtf8(text);
    std::vector<Item> items;
    items.reserve(chars.size());
    // A stack of nested colours. The bottom entry is the base colour and is never popped, so
    // back() is valid throughout.
    std::vector<Color> colors{settings.color};
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (settings.richText && c == U'<') {
            const size_t close = chars.find(U'>', i);
            // A '<' with no '>' within 64 characters is plain text, which also bounds the search
            // result that gets copied into a tag.
            if (close != std::u32string::npos && close - i <= 64) {
                std::string tag;
                for (size_t k = i + 1; k < close; ++k) {
                    // Non-ASCII characters become '?', which keeps one byte per character and
                    // cannot match a known tag.
                    tag.push_back(chars[k] < 0x80 ? char(chars[k]) : '?');
                }
                bool handled = true;
                if (tag.rfind("sprite=", 0) == 0 || tag.rfind("sprite index=", 0) == 0) {
                    const std::optional<int> index =
                        ParseIndex(std::string_view(tag).substr(tag.find('=') + 1));
                    Item icon;
                    icon.kind = Item::Icon;
                    icon.sprite = index.value_or(-1);
                    // An icon keeps its own colours and takes only the opacity of the surrounding
                    // text.
                    icon.color = Color(1, 1, 1, colors.back().a);
                    // Later stages dereference the sprite without checking, so only an index with
                    // a real sprite behind it becomes an item. A bad one is logged and its tag
                    // still disappears from the text.
                    if (index && sprites && size_t(*index) < sprites->size() &&
                        (*sprites)[size_t(*index)]) {
                        items.push_back(icon);
                    } else {
                        Log::Warning("TextLayout: <", tag, "> names no sprite of the ",
                                     sprites ? sprites->size() : 0, " given");
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    const std::optional<Color> col =
                        TextRules::ParseColor(std::string_view(tag).substr(6));
                    if (col) {
                        colors.push_back(*col);
                    } else {
                        // An unknown colour leaves the tag visible as ordinary text.
                        handled = false;
                    }
                } else if (tag == "/color") {
                    // A surplus closing tag is swallowed without touching the base colour.
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                } else {
                    handled = false;
                }
                if (handled) {
                    // Continues from the '>', which the loop's own increment then steps over.
                    i = close;
                    continue;
                }
            }
        }
        Item it;
        it.c = c;
        it.color = colors.back();
        if (c == U'\n') {
            it.kind = Item::Newline;
        } else if (c == U'\r') {
            // Dropping carriage returns makes CR LF count as a single line end.
            continue;
        }
        items.push_back(it);
    }

    // 2. Advances (with kerning against the previous character).
    const float spaceAdvance = font.GetGlyph(U' ').advance * scale;
    // Zero means there is no neighbour to kern with; newlines, icons and tabs reset it.
    char32_t previous = 0;
    for (Item& it : items) {
        if (it.kind == Item::Newline) {
            previous = 0;
            continue;
        }
        if (it.kind == Item::Icon) {
            const Sprite& s = *(*sprites)[size_t(it.sprite)];
            const float aspect = s.rect.height > 0.0f ? s.rect.width / s.rect.height : 1.0f;
            // The icon is one ascender tall, plus a gap of 0.05 em: a 64 x 32 sprite with an
            // ascender of 0.8 and an em of 1 advances 1.6 + 0.05 = 1.65.
            it.advance = ascender * aspect + em * 0.05f;
            previous = 0;
            continue;
        }
        if (it.c == U'\t') {
            // A tab is a fixed width, not a jump to the next tab stop.
            it.advance = spaceAdvance * settings.tabSize;
            previous = 0;
            continue;
        }
        // The pointer is used again when quads are made, so it relies on glyph references staying
        // valid while further glyphs are fetched.
        it.glyph = &font.GetGlyph(it.c);
        if (it.glyph->missing) result.missingGlyphs++;
        it.advance = it.glyph->advance * scale;
        // A glyph advance of 0.6 with a kerning of -0.1 gives the item 0.5.
        if (previous) it.advance += font.Kerning(previous, it.c) * scale;
        previous = it.c;
    }

    // 3. Lines, wrapped greedily when a width is given.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    const float wrap = settings.rectSize.x;
    size_t start = 0;
    float x = 0.0f;
    constexpr size_t kNoBreak = SIZE_MAX;
    size_t lastBreak = kNoBreak; // the line may end after this item
    // The remembered break belongs to the finished line, so it is forgotten here. Callers reset x
    // themselves, because a wrap carries items over and a newline does not.
    auto endLine = [&](size_t end, size_t next) {
        lines.push_back({start, end, 0.0f});
        start = next;
        lastBreak = kNoBreak;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Item::Newline) {
            // The newline item belongs to neither line, so "a\nb" gives the ranges [0, 1) and [2,
            // 3).
            endLine(i, i + 1);
            x = 0.0f;
            continue;
        }
        // Recorded before the overflow test, so that a break directly in front of this item can be
        // used for it.
        if (i > start && CanBreakBefore(items[i - 1], it)) lastBreak = i - 1;
        // A space may hang past the edge; anything else moves to a new line.
        if (wrap > 0.0f && i > start && !IsSpace(it) && x + it.advance > wrap) {
            // With advances of 1 and a width of 4, "ab cd" overflows at 'd': the last break
            // follows the space, so the lines are [0, 3) and [3, 5). With no break available the
            // word is split before the current item. Requiring i > start gives an item wider than
            // the block a line of its own.
            const size_t end = lastBreak != kNoBreak && lastBreak >= start ? lastBreak + 1 : i;
            endLine(end, end);
            x = 0.0f;
            // Items carried over to the new line already occupy part of it.
            for (size_t k = start; k < i; ++k)
                x += items[k].advance;
        }
        x += it.advance;
    }
    // The last line has no terminator. Empty text therefore yields one empty line, and so does a
    // trailing newline.
    lines.push_back({start, items.size(), 0.0f});
    float blockWidth = 0.0f;
    // Leading spaces are skipped only after a wrap; at the start of the text or after a newline
    // they are kept as an indent.
    for (Line& line : lines) {
        // Spaces at either end of a wrapped line take no room.
        while (line.begin < line.end && IsSpace(items[line.begin]) && line.begin > 0 &&
               items[line.begin - 1].kind != Item::Newline) {
            ++line.begin;
        }
        // Trailing spaces stay in the line's range and are only left out of its width, so they do
        // not shift centred or right-aligned text.
        size_t last = line.end;
        while (last > line.begin && IsSpace(items[last - 1]))
            --last;
        for (size_t k = line.begin; k < last; ++k)
            line.width += items[k].advance;
        blockWidth = std::max(blockWidth, line.width);
    }
    // A wrap width fixes the block, so anchoring and alignment refer to it even when every line is
    // shorter.
    if (wrap > 0.0f) blockWidth = wrap;
    const float blockHeight =
        settings.rectSize.y > 0.0f ? settings.rectSize.y : float(lines.size()) * lineHeight;

    // 4. Quads. The anchor picks the block's origin point; alignment shifts each line in it.
    const int anchor = std::clamp(int(settings.anchor), 0, 8);
    // The anchor value is read as row * 3 + column: 5 is column 2 and row 1, giving ax = 1 and ay
    // = 0.5.
    const float ax = float(anchor % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
    const float ay = 1.0f - float(anchor / 3) * 0.5f; // 1 upper, 0.5 middle, 0 lower
    const float left = -blockWidth * ax;
    // A block 3 units tall has its top at 0 for an upper anchor, 1.5 for a middle one and 3 for a
    // lower one.
    const float top = blockHeight * (1.0f - ay);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> vertexColors;
    std::vector<uint32_t> glyphTris;
    std::vector<std::vector<uint32_t>> spriteTris;
    vertices.reserve(items.size() * 4);
    uv.reserve(items.size() * 4);
    vertexColors.reserve(items.size() * 4);
    auto quad = [&](std::vector<uint32_t>& tris, float x0, float y0, float x1, float y1,
                    const Rect& r, Color c) {
        // Taken before the insertion, as the triangles count from the first of the four new
        // corners.
        const uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), {Vector3(x0, y0, 0), Vector3(x1, y0, 0), Vector3(x0, y1, 0),
                                         Vector3(x1, y1, 0)});
        uv.insert(uv.end(), {Vector2(r.x, r.y), Vector2(r.xMax(), r.y), Vector2(r.x, r.yMax()),
                             Vector2(r.xMax(), r.yMax())});
        vertexColors.insert(vertexColors.end(), {c, c, c, c});
        // Clockwise as seen from -z: bottom-left, top-left, top-right; bottom-left, top-right,
        // bottom-right.
        tris.insert(tris.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
    };
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float pen = left;
        if (settings.alignment == TextAlignment::Center) pen += (blockWidth - line.width) * 0.5f;
        if (settings.alignment == TextAlignment::Right) pen += blockWidth - line.width;
        // The first baseline lies one ascender below the top of the block; each further line drops
        // by the line height.
        const float baseline = top - ascender - float(l) * lineHeight;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            if (it.kind == Item::Icon) {
                const Sprite& s = *(*sprites)[size_t(it.sprite)];
                const float h = ascender;
                // Takes off the gap added when the icon was measured; the two factors must stay
                // equal.
                const float w = it.advance - em * 0.05f;
                const float y0 = baseline - em * 0.1f;
                auto& textures = result.spriteTextures;
                auto found = std::find(textures.begin(), textures.end(), s.texture.get());
                // Worked out before push_back, which may invalidate the iterator. The texture list
                // and spriteTris grow together, so one index serves both.
                const size_t group = size_t(found - textures.begin());
                if (found == textures.end()) {
                    textures.push_back(s.texture.get());
                    spriteTris.emplace_back();
                }
                quad(spriteTris[group], pen, y0, pen + w, y0 + h, s.uvRect(), it.color);
                result.spriteCount++;
            } else if (it.glyph && it.glyph->width > 0 && it.glyph->height > 0) {
                const Glyph& g = *it.glyph;
                // The kerning part of the advance moves this glyph, not the next one.
                const float kern = it.advance - g.advance * scale;
                const float x0 = pen + kern + g.bearingX * scale;
                const float y1 = baseline + g.bearingY * scale;
                quad(glyphTris, x0, y1 - float(g.height) * scale, x0 + float(g.width) * scale, y1,
                     font.GlyphUV(g), it.color);
                result.glyphCount++;
            }
            pen += it.advance;
        }
    }
    // Sized from the vertices, so it has to precede the move that gives them away.
    std::vector<Vector3> normals(vertices.size(), Vector3::back());
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uv));
    mesh.SetColors(std::move(vertexColors));
    // Sub-mesh 0 is reserved for glyphs even when there are none, which keeps icon group k at
    // sub-mesh 1 + k.
    mesh.SetSubMeshCount(int(1 + spriteTris.size()));
    mesh.SetTriangles(std::move(glyphTris), 0);
    for (size_t k = 0; k < spriteTris.size(); ++k) {
        mesh.SetTriangles(std::move(spriteTris[k]), int(1 + k));
    }
    result.lineCount = int(lines.size());
    result.size = Vector2(blockWidth, blockHeight);
    return result;
}

} // namespace engine
