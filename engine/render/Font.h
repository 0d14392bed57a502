#pragma once

#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// One glyph in the atlas, measured in atlas pixels at the font's pixel size.
struct Glyph {
    char32_t codepoint = 0;
    int x = 0, y = 0;          // bottom-left of its bitmap in the atlas
    int width = 0, height = 0; // bitmap size (0 for blanks such as spaces)
    float bearingX = 0.0f;     // pen to the bitmap's left edge
    float bearingY = 0.0f;     // baseline to the bitmap's top edge
    float advance = 0.0f;      // pen movement
    bool missing = false;      // the face lacks it; the face's "missing" box is shown instead
};

// A FreeType face with a glyph atlas that grows as text needs it: a glyph is rasterised the
// first time it is asked for and packed into an Alpha8 texture. When the atlas fills up it
// doubles in height, keeping every glyph at its pixel place (uvs change: see atlasVersion).
class Font {
public:
    static constexpr const char* kNotoCjkPath =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kNotoCjkBoldPath =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    // Face order in that collection: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK.
    static constexpr int kSimplifiedChineseFace = 2;
    static constexpr int kDefaultPixelSize = 64;

    // Opens face `faceIndex` of a font file. Null (with `error` naming the file) when the file
    // or the face cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0,
                                      int pixelSize = kDefaultPixelSize,
                                      std::string* error = nullptr);
    // Noto Sans CJK SC Regular, shared; null (logged) when the font is not installed.
    static const std::shared_ptr<Font>& Default();
    // Noto Sans CJK SC Bold, shared, the same way.
    static const std::shared_ptr<Font>& DefaultBold();
    // Starts opening both default faces on the shared JobPool (once), so that the first text
    // laid out finds them open instead of reading the font files itself; Default and
    // DefaultBold wait for what is not done yet. Call it from the main thread.
    static void OpenDefaultsAhead();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& familyName() const { return m_Family; }
    const std::string& path() const { return m_Path; }
    int pixelSize() const { return m_PixelSize; }
    // Pixels above (ascender) and below (descender, negative) the baseline; line to line.
    float ascender() const { return m_Ascender; }
    float descender() const { return m_Descender; }
    float lineHeight() const { return m_LineHeight; }

    bool HasCharacter(char32_t c) const;
    // Rasterises on first use. The reference stays valid until the font is destroyed.
    const Glyph& GetGlyph(char32_t c);
    // Extra advance between two characters in pixels (0 when the face has no kerning).
    float Kerning(char32_t left, char32_t right) const;

    const std::shared_ptr<Texture2D>& atlas() const { return m_Atlas; }
    // Grows whenever the atlas changes size, after which every glyph's uvs differ.
    uint32_t atlasVersion() const { return m_AtlasVersion; }
    Rect GlyphUV(const Glyph& glyph) const;
    size_t glyphCount() const { return m_Glyphs.size(); }

private:
    struct Face;
    Font() = default;
    // Load without the log, which a worker must not touch.
    static std::shared_ptr<Font> Open(const std::string& path, int faceIndex, int pixelSize,
                                      std::string& error);
    static const std::shared_ptr<Font>& TakeDefault(bool bold);
    bool Pack(int width, int height, int& x, int& y);

    std::unique_ptr<Face> m_Face;
    std::string m_Path;
    std::string m_Family;
    int m_PixelSize = kDefaultPixelSize;
    float m_Ascender = 0.0f, m_Descender = 0.0f, m_LineHeight = 0.0f;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    std::shared_ptr<Texture2D> m_Atlas;
    uint32_t m_AtlasVersion = 1;
    // Shelf packing: the current shelf's bottom, height and filled width.
    int m_ShelfY = 0, m_ShelfHeight = 0, m_ShelfX = 0;
};

} // namespace engine
