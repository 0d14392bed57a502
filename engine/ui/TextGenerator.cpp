/*
 * Turns a tagged string into placed lines and textured quads. Generate runs the passes in a fixed
 * order: Parse makes styled elements, Measure gives them glyphs and advances, BreakLines cuts them
 * into spans of indices, and Generate itself places the spans from the top down and hands the
 * quads over by texture. Each pass reads what the one before filled in, so none can be moved or
 * skipped. The preferred sizes go through the same passes without a mesh, which keeps them in step
 * with what is drawn.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/reflect/ValueType.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRules.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {

// One drawn character, icon or line break with the style in force where it stood. glyph stays null
// for icons and breaks. Measure keeps glyph addresses while it asks for further glyphs, so the
// references from GetGlyph have to stay valid throughout a layout.
struct Elem {
    enum Kind { Char, Icon, Break } kind = Char;
    char32_t c = 0;
    int sprite = -1;
    Color color;
    float size = 0.0f;
    Font* font = nullptr;
    const Glyph* glyph = nullptr;
    float advance = 0.0f; // kerning with the element before included
    float iconWidth = 0.0f;
    bool ownColor = false; // inside a <color> tag
};

// An inline icon is one em tall and sits where a Chinese character would: from 0.12 em below
// the baseline to 0.88 em above it.
constexpr float kIconDescent = 0.12f;

bool IsSpace(const Elem& e) {
    return e.kind == Elem::Char && (e.c == U' ' || e.c == U'\t');
}

bool BreaksAround(const Elem& e) {
    return e.kind == Elem::Icon || (e.kind == Elem::Char && TextRules::IsCjk(e.c));
}

// The two bans come first and win even beside a space or an icon. Otherwise a line may break after
// a space and on either side of a CJK character or icon. A space as `next` gives no break by
// itself, so spaces stay with the word before them.
bool CanBreakBetween(const Elem& previous, const Elem& next) {
    if (next.kind == Elem::Char && TextRules::NoBreakBefore(next.c)) return false;
    if (previous.kind == Elem::Char && TextRules::NoBreakAfter(previous.c)) return false;
    return IsSpace(previous) || BreaksAround(previous) || BreaksAround(next);
}

// A character outside ASCII becomes a single '?', which fits no tag name; ApplyTag takes values
// from the text as written.
std::string Lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s)
        out += (c < 0x80) ? char(std::tolower(int(c))) : '?';
    return out;
}

std::optional<float> ParseNumber(std::string_view s) {
    s = TextRules::Unquote(s);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be a number, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", hence the finite test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Open tags as stacks. Parse puts the label's own colour and size at the bottom and ApplyTag does
// not pop the last entry, so back() is valid at any point. bold counts nesting.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
};

// Reads one tag (the text between '<' and '>'); false when it is not one we know, so it is
// drawn as written.
bool ApplyTag(std::u32string_view body, Style& style, const TextSettings& s, int& sprite) {
    const std::string tag = Lower(body);
    std::string raw;
    for (char32_t c : body)
        TextRules::AppendUtf8(raw, c);
    // An offset found in `tag` also holds in `raw`, because the name up to '=' is ASCII and takes
    // one byte per character in both.
    auto value = [&](size_t nameLength) { return std::string_view(raw).substr(nameLength); };
    if (tag == "b") return ++style.bold, true;
    if (tag == "/b") return style.bold = std::max(style.bold - 1, 0), true;
    // Italic tags are taken out of the text but change nothing in the style.
    if (tag == "i" || tag == "/i") return true;
    if (tag == "/color") {
        if (style.colors.size() > 1) style.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (style.sizes.size() > 1) style.sizes.pop_back();
        return true;
    }
    if (tag.rfind("color=", 0) == 0) {
        const auto c = TextRules::ParseColor(value(6));
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        // Quotes go first, so that a quoted percentage ends in '%'. Percentages refer to the
        // label's fontSize, not to an enclosing size tag: with fontSize 40, size=150% pushes 60,
        // also when nested.
        std::string_view v = TextRules::Unquote(value(5));
        const bool percent = !v.empty() && v.back() == '%';
        if (percent) v.remove_suffix(1);
        const auto n = ParseNumber(v);
        if (!n || *n <= 0.0f) return false;
        style.sizes.push_back(percent ? s.fontSize * *n / 100.0f : *n);
        return true;
    }
    if (tag.rfind("sprite=", 0) == 0) {
        const auto n = ParseNumber(value(7));
        if (!n || *n < 0.0f || *n != std::floor(*n)) return false;
        sprite = int(*n);
        return true;
    }
    return false;
}

void Parse(std::string_view text, const TextSettings& s, std::vector<Elem>& out) {
    const std::u32string chars = TextLayout::DecodeUtf8(text);
    Style style;
    style.colors.push_back(s.color);
    style.sizes.push_back(s.fontSize);
    auto push = [&](Elem e) {
        e.color = style.colors.back();
        e.ownColor = style.colors.size() > 1;
        e.size = style.sizes.back();
        e.font = (style.bold > 0 && s.boldFont) ? s.boldFont : s.font;
        out.push_back(e);
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (s.richText && c == U'<') {
            // An empty pair of brackets is plain text. When the body is no known tag, just this
            // '<' is drawn and the scan goes on at the next character, so a proper tag starting
            // inside the body is still found.
            const size_t close = chars.find(U'>', i + 1);
            if (close != std::u32string::npos && close > i + 1) {
                int sprite = -1;
                if (ApplyTag(std::u32string_view(chars).substr(i + 1, close - i - 1), style, s,
                             sprite)) {
                    // A sprite tag with a number out of range or an empty slot is swallowed and
                    // draws nothing. Measure and Generate index the sprites without a check
                    // because of this test.
                    const bool known = s.sprites && sprite >= 0 &&
                                       size_t(sprite) < s.sprites->size() &&
                                       (*s.sprites)[size_t(sprite)];
                    if (known) {
                        Elem e;
                        e.kind = Elem::Icon;
                        e.sprite = sprite;
                        push(e);
                    }
                    i = close;
                    continue;
                }
            }
        }
        // Dropped so that "\r\n" makes one break.
        if (c == U'\r') continue;
        Elem e;
        e.kind = c == U'\n' ? Elem::Break : Elem::Char;
        e.c = c;
        push(e);
    }
}

void Measure(std::vector<Elem>& elems, const TextSettings& s, int& missing) {
    const Elem* previous = nullptr;
    for (Elem& e : elems) {
        if (e.kind == Elem::Break) {
            previous = nullptr;
            continue;
        }
        if (e.kind == Elem::Icon) {
            const Sprite& sp = *(*s.sprites)[size_t(e.sprite)];
            // A sprite without height is given a square box instead of a division by zero.
            const float aspect = sp.rect.height > 0.0f ? sp.rect.width / sp.rect.height : 1.0f;
            e.iconWidth = e.size * aspect;
            e.advance = e.iconWidth;
            previous = nullptr;
            continue;
        }
        // From the font's pixels to canvas units: size 40 in a font of pixelSize 80 scales by 0.5.
        const float scale = e.size / float(e.font->pixelSize());
        if (e.c == U'\t') {
            e.glyph = &e.font->GetGlyph(U' ');
            e.advance = e.glyph->advance * scale * 4.0f;
        } else {
            e.glyph = &e.font->GetGlyph(e.c);
            // Counts occurrences, so one missing character used three times adds 3.
            if (e.glyph->missing) ++missing;
            e.advance = e.glyph->advance * scale;
            // Kerning belongs to one font at one scale, so a pair split by a change of face or
            // size gets none; breaks and icons reset `previous` for the same effect.
            if (previous && previous->font == e.font && previous->size == e.size)
                e.advance += e.font->Kerning(previous->c, e.c) * scale;
        }
        previous = &e;
    }
}

struct LineSpan {
    size_t begin = 0, end = 0; // elements [begin, end), without the break element
    float width = 0.0f;        // trailing spaces left out
    // ascent and descent are both positive distances from the baseline, the largest on the line.
    float ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

// Fills each line greedily and steps back to the last break opportunity on overflow. With advances
// of 10 and maxWidth 45, "ab cd" overflows at d (index 4) and returns to 3, giving [0, 3) with
// width 20, its space left out, and [3, 5). At least one line comes out, even for no elements.
void BreakLines(const std::vector<Elem>& elems, const TextSettings& s, float maxWidth,
                std::vector<LineSpan>& lines) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth > 0.0f;
    const size_t n = elems.size();
    size_t start = 0;
    bool skipSpaces = false;
    for (;;) {
        // A wrapped line does not begin with the spaces it broke at.
        if (skipSpaces)
            while (start < n && IsSpace(elems[start]))
                ++start;
        size_t end = start;
        bool wrapped = false, hitBreak = false;
        float width = 0.0f;
        size_t lastBreak = 0; // where a new line may start; only counts when > start
        for (; end < n; ++end) {
            const Elem& e = elems[end];
            if (e.kind == Elem::Break) {
                hitBreak = true;
                break;
            }
            // `end > start` lets every line take one element however narrow the width, without
            // which the loop would not advance. Spaces may hang over the edge, and the small
            // margin absorbs rounding in the summed advances.
            if (wrap && end > start && !IsSpace(e) && width + e.advance > maxWidth + 1e-3f) {
                // Back to the last break opportunity; a word longer than the line breaks
                // before this character instead.
                if (lastBreak > start) end = lastBreak;
                wrapped = true;
                break;
            }
            width += e.advance;
            if (end + 1 < n && elems[end + 1].kind != Elem::Break &&
                CanBreakBetween(e, elems[end + 1]))
                lastBreak = end + 1;
        }

        LineSpan line;
        line.begin = start;
        line.end = end;
        size_t last = end;
        while (last > start && IsSpace(elems[last - 1]))
            --last;
        for (size_t i = start; i < last; ++i)
            line.width += elems[i].advance;
        auto grow = [&](const Font* f, float size) {
            const float scale = size / float(f->pixelSize());
            line.ascent = std::max(line.ascent, f->ascender() * scale);
            line.descent = std::max(line.descent, -f->descender() * scale);
            line.height = std::max(line.height, f->lineHeight() * scale);
        };
        // Runs to `end`, not `last`: trailing spaces add no width but still count towards the
        // line's height.
        for (size_t i = start; i < end; ++i)
            grow(elems[i].font, elems[i].size);
        // A text made of tags alone gets here with no elements at all and falls back to
        // s.fontSize.
        if (start == end) {
            // An empty line takes the size of the break that made it.
            const float size = end < n ? elems[end].size : (n ? elems[n - 1].size : s.fontSize);
            grow(s.font, size > 0.0f ? size : s.fontSize);
        }
        line.height *= s.lineSpacing;
        lines.push_back(line);

        if (wrapped) {
            start = end;
            skipSpaces = true;
        } else if (hitBreak) {
            // A final line break leaves an empty last line, as in a text editor.
            start = end + 1;
            // Spaces after a written break stay, as indentation; those at a wrap are dropped.
            skipSpaces = false;
        } else {
            break;
        }
    }
}

} // namespace

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, const Rect& rect,
                             TextLayoutInfo& info, UiMesh* mesh) {
    // Reset before the early return, so a caller's old result does not survive an empty text or a
    // null font.
    info = TextLayoutInfo();
    if (!settings.font || text.empty()) return;
    TextSettings s = settings;
    if (s.fontSize <= 0.0f) s.fontSize = 1.0f;
    // Negated so that NaN becomes 1 as well.
    if (!(s.lineSpacing > 0.0f)) s.lineSpacing = 1.0f;
    std::vector<Elem> elems;
    elems.reserve(text.size());
    Parse(text, s, elems);
    Measure(elems, s, info.missingGlyphs);
    std::vector<LineSpan> lines;
    BreakLines(elems, s, rect.width, lines);

    // Lines that fit the height (the first always shows).
    size_t shown = lines.size();
    float blockHeight = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (s.verticalOverflow == VerticalWrapMode::Truncate && i > 0 &&
            blockHeight + lines[i].height > rect.height + 0.5f) {
            shown = i;
            break;
        }
        blockHeight += lines[i].height;
    }
    info.truncatedLines = int(lines.size() - shown);
    lines.resize(shown);

    // The alignment is row * 3 + column: MiddleRight is 5, so column 2 and row 1, giving the
    // factors 1 and 0.5.
    const int column = int(s.alignment) % 3;
    const int row = int(s.alignment) / 3;
    const float hFactor = column * 0.5f;
    const float vFactor = row * 0.5f;
    // y grows upwards. A block of 60 in a height of 100, aligned to the middle, starts 20 below
    // yMax; a block of 140 starts 20 above it and spills over equally at both ends.
    float top = rect.yMax() - (rect.height - blockHeight) * vFactor;
    float widest = 0.0f;

    // `texture` points at the shared_ptr held by the font or sprite, so a quad owns nothing and
    // must not outlive this call.
    struct Quad {
        Rect position, uv;
        Color color;
        const std::shared_ptr<Texture2D>* texture;
        bool ownColor;
    };
    std::vector<Quad> quads;
    if (mesh) quads.reserve(elems.size());

    for (size_t li = 0; li < lines.size(); ++li) {
        const LineSpan& line = lines[li];
        // Spare height is split evenly above and below: height 50 with ascent 35 and descent 9
        // leaves 6, so the baseline lies 3 + 35 = 38 under the top.
        const float baseline =
            top - (line.height - line.ascent - line.descent) * 0.5f - line.ascent;
        float pen = rect.xMin() + (rect.width - line.width) * hFactor;
        TextLayoutInfo::Line out;
        out.rect = Rect(pen, top - line.height, line.width, line.height);
        out.baseline = baseline;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Elem& e = elems[i];
            if (e.kind == Elem::Icon) {
                const Rect box(pen, baseline - kIconDescent * e.size, e.iconWidth, e.size);
                info.sprites.push_back({e.sprite, box, int(li)});
                if (mesh) {
                    const Sprite& sp = *(*s.sprites)[size_t(e.sprite)];
                    // Icons keep their own colours: not tinted by the text colour.
                    Color c = Color::white();
                    // A colour tag reaches an icon through its alpha alone.
                    c.a = e.ownColor ? e.color.a : 1.0f;
                    quads.push_back({box, sp.uvRect(), c, &sp.texture, true});
                }
            } else if (e.glyph) {
                TextRules::AppendUtf8(out.text, e.c);
                const Glyph& g = *e.glyph;
                // A blank glyph such as a space makes no quad, but the pen still moves on below.
                if (mesh && g.width > 0 && g.height > 0) {
                    const float scale = e.size / float(e.font->pixelSize());
                    const float x0 = pen + g.bearingX * scale;
                    // bearingY goes up from the baseline to the glyph's top edge, so the box
                    // starts one glyph height under y1.
                    const float y1 = baseline + g.bearingY * scale;
                    const Rect box(x0, y1 - float(g.height) * scale, float(g.width) * scale,
                                   float(g.height) * scale);
                    // Outside a colour tag the quad is white with ownColor false, so the text
                    // colour is not baked into it.
                    quads.push_back({box, e.font->GlyphUV(g), e.ownColor ? e.color : Color::white(),
                                     &e.font->atlas(), e.ownColor});
                }
            }
            pen += e.advance;
        }
        // Trimmed to agree with line.width, which leaves out the same spaces.
        while (!out.text.empty() && (out.text.back() == ' ' || out.text.back() == '\t'))
            out.text.pop_back();
        widest = std::max(widest, line.width);
        info.lines.push_back(std::move(out));
        top -= line.height;
    }
    info.size = Vector2(widest, blockHeight);

    if (!mesh) return;
    // Grouped by texture (glyphs of one font, icons of one sheet) and colouring, so a text is
    // one or a few draws; quads of a text never overlap, so their order does not matter.
    std::vector<std::pair<const std::shared_ptr<Texture2D>*, bool>> groups;
    for (const Quad& q : quads)
        if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) {
                // Compares the textures, not the addresses of the pointers: two sprites cut from
                // one sheet hold separate shared_ptrs to the same texture and belong in one group.
                return *g.first == *q.texture && g.second == q.ownColor;
            }))
            groups.emplace_back(q.texture, q.ownColor);
    for (const auto& [texture, own] : groups) {
        mesh->SetTexture(*texture, own);
        for (const Quad& q : quads)
            if (*q.texture == *texture && q.ownColor == own)
                mesh->AddQuad(q.position, q.uv, q.color);
    }
}

// The empty rectangle moves the lines but not info.size, which is the widest line; with both
// overflows open it neither wraps nor truncates.
float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayoutInfo info;
    Generate(text, s, Rect(0, 0, 0, 0), info, nullptr);
    return info.size.x;
}

// Vertical overflow keeps the zero height from cutting lines off. A width of 0 or less leaves the
// lines unwrapped.
float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings,
                                     float width) {
    TextSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayoutInfo info;
    Generate(text, s, Rect(0, 0, width, 0), info, nullptr);
    return info.size.y;
}

} // namespace engine::ui

namespace engine {
// Generate splits these numbers with % 3 and / 3, so their order by row and then column has to
// stay.
const EnumTable& EnumTraits<ui::TextAlign>::Table() {
    static const EnumTable table{{{"UpperLeft", 0},
                                  {"UpperCenter", 1},
                                  {"UpperRight", 2},
                                  {"MiddleLeft", 3},
                                  {"MiddleCenter", 4},
                                  {"MiddleRight", 5},
                                  {"LowerLeft", 6},
                                  {"LowerCenter", 7},
                                  {"LowerRight", 8}}};
    return table;
}
const EnumTable& EnumTraits<ui::HorizontalWrapMode>::Table() {
    static const EnumTable table{{{"Wrap", 0}, {"Overflow", 1}}};
    return table;
}
const EnumTable& EnumTraits<ui::VerticalWrapMode>::Table() {
    static const EnumTable table{{{"Truncate", 0}, {"Overflow", 1}}};
    return table;
}
} // namespace engine
