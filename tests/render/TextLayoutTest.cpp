#include "engine/render/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "Noto Sans CJK is not installed";
    }

    TextLayoutResult Lay(std::string_view text, const TextLayoutSettings& s = {}) {
        return TextLayout::Build(*font, text, s, &sprites, mesh);
    }

    // Left edge of each glyph quad in sub-mesh 0 (vertex 0 of each quad is its bottom-left).
    std::vector<Vector3> QuadCorners() const {
        std::vector<Vector3> out;
        const auto& tris = mesh.GetTriangles(0);
        for (size_t i = 0; i < tris.size(); i += 6)
            out.push_back(mesh.vertices()[tris[i]]);
        return out;
    }

    std::shared_ptr<Font> font;
    std::vector<std::shared_ptr<Sprite>> sprites;
    Mesh mesh;
};

} // namespace

TEST_F(TextLayoutTest, TheFaceIsSimplifiedChinese) {
    EXPECT_NE(font->familyName().find("SC"), std::string::npos) << font->familyName();
    for (char32_t c : std::u32string(U"金币关卡商店胜利Ab9"))
        EXPECT_TRUE(font->HasCharacter(c));
    EXPECT_FALSE(font->HasCharacter(0x10FFFD)); // private use: no glyph
}

TEST_F(TextLayoutTest, AnchorPlacesTheBlockAroundTheOrigin) {
    struct Case {
        TextAnchor anchor;
        float x; // where the block's horizontal reference sits: 0 left edge, 0.5 centre, 1 right
        float y; // 1 top, 0.5 middle, 0 bottom
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 1},          {TextAnchor::UpperCenter, 0.5f, 1},
        {TextAnchor::UpperRight, 1, 1},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 0},          {TextAnchor::LowerCenter, 0.5f, 0},
        {TextAnchor::LowerRight, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        TextLayoutSettings s;
        s.anchor = c.anchor;
        const TextLayoutResult r = Lay("Hello\n木屑", s);
        ASSERT_EQ(r.lineCount, 2);
        const Bounds b = mesh.bounds();
        // The ink sits inside the block, which is placed by the anchor; glyph bearings keep
        // the ink a little inside the block's edges (at most a fifth of an em here).
        const float left = -c.x * r.size.x, top = (1.0f - c.y) * r.size.y;
        EXPECT_NEAR(b.min().x, left, 0.2f);
        EXPECT_LE(b.max().x, left + r.size.x + 0.05f);
        EXPECT_LE(b.max().y, top + 0.05f);
        EXPECT_GE(b.min().y, top - r.size.y - 0.05f);
        // Noto's ascender leaves about 0.4 em above Latin capitals.
        EXPECT_GT(b.max().y, top - 0.5f);
    }
}

TEST_F(TextLayoutTest, EmSizeFollowsCharacterSizeAndFontSize) {
    TextLayoutSettings s;
    Lay("木", s);
    const float unit = mesh.bounds().size().y;
    s.characterSize = 0.1f;
    s.fontSize = 100;
    Lay("木", s);
    EXPECT_NEAR(mesh.bounds().size().y, unit, 1e-4f);
    s.fontSize = 50;
    Lay("木", s);
    EXPECT_NEAR(mesh.bounds().size().y, unit * 0.5f, 1e-4f);
    EXPECT_GT(unit, 0.7f); // a CJK ideograph fills most of its em
    EXPECT_LT(unit, 1.0f);
}

TEST_F(TextLayoutTest, AlignmentLinesUpLineEdges) {
    TextLayoutSettings s;
    s.alignment = TextAlignment::Right;
    Lay("ab\nabcdef", s);
    const auto corners = QuadCorners();
    ASSERT_EQ(corners.size(), 8u);
    // Right aligned: the last glyphs of both lines ("b" and "f") end at the same place.
    const auto& v = mesh.vertices();
    const auto& t = mesh.GetTriangles(0);
    const float endShort = v[t[1 * 6 + 2]].x; // top-right of quad 1 ("b")
    const float endLong = v[t[7 * 6 + 2]].x;  // top-right of quad 7 ("f")
    EXPECT_NEAR(endShort, endLong, 0.12f);
    s.alignment = TextAlignment::Left;
    Lay("ab\nabcdef", s);
    const auto left = QuadCorners();
    EXPECT_NEAR(left[0].x, left[2].x, 1e-4f); // both "a" start the same
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndCjkBetweenCharacters) {
    const float twoWords = Lay("one two").size.x;
    TextLayoutSettings s;
    s.rectSize = Vector2(twoWords + 0.01f, 0);
    EXPECT_EQ(Lay("one two three four", s).lineCount, 3); // "one two" / "three" / "four"
    // No space to break at: cut where it overflows, every line inside the width.
    EXPECT_GT(Lay("onetwothreefour", s).lineCount, 1);
    EXPECT_LE(mesh.bounds().max().x, s.rectSize.x + 0.01f);

    s.rectSize = Vector2(3.5f, 0); // ideographs are one em wide
    EXPECT_EQ(Lay("木屑卷木屑卷木", s).lineCount, 3);
    // A comma may not start a line: it stays with the character before it.
    s.rectSize = Vector2(3.05f, 0);
    const TextLayoutResult r = Lay("木屑卷，木屑", s);
    EXPECT_EQ(r.lineCount, 3); // "木屑" / "卷，木" / "屑"
    const auto corners = QuadCorners();
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_LT(corners[2].y, corners[1].y - 0.5f); // "卷" moved down with the comma
}

TEST_F(TextLayoutTest, RichTextTagsAndColours) {
    sprites = Sprite::Grid(std::make_shared<Texture2D>(64, 32), 2, 1);
    TextLayoutSettings s;
    s.color = Color(1, 1, 1, 1);
    LogCapture capture;
    TextLayoutResult r = Lay("<color=#FF0000>A</color>B<sprite=1>", s);
    EXPECT_EQ(r.glyphCount, 2);
    EXPECT_EQ(r.spriteCount, 1);
    EXPECT_EQ(mesh.colors()[0], Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.colors()[4], Color(1, 1, 1, 1));
    EXPECT_EQ(mesh.GetTriangles(1).size(), 6u);
    // The icon's uvs cover the second cell of the sheet.
    const Vector2 uv = mesh.uv()[mesh.GetTriangles(1)[0]];
    EXPECT_NEAR(uv.x, 0.5f, 1e-5f);

    r = Lay("<sprite=7>", s);
    EXPECT_EQ(r.spriteCount, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "<sprite=7>"));

    r = Lay("<foo>", s); // not a tag we know: shown as it is written
    EXPECT_EQ(r.glyphCount, 5);
    s.richText = false;
    r = Lay("<b>x</b>", s);
    EXPECT_EQ(r.glyphCount, 8);
}

namespace {

// 0 when the default faces opened ahead are the faces a load gives, else which check failed.
int CheckDefaultsOpenedAhead() {
    Font::OpenDefaultsAhead();
    Font::OpenDefaultsAhead(); // once is enough
    // The main thread opens and closes faces of its own meanwhile.
    for (int i = 0; i < 4; ++i) {
        if (!Font::Load(Font::kNotoCjkBoldPath, Font::kSimplifiedChineseFace)) return 2;
    }
    const std::shared_ptr<Font> own = Font::Load(Font::kNotoCjkPath, Font::kSimplifiedChineseFace);
    const std::shared_ptr<Font>& regular = Font::Default();
    const std::shared_ptr<Font>& bold = Font::DefaultBold();
    if (!own || !regular || !bold || regular == bold) return 3;
    if (regular->familyName() != own->familyName()) return 4;
    if (bold->familyName().find("Bold") == std::string::npos) return 5;
    if (Font::Default() != regular || regular->lineHeight() != own->lineHeight()) return 6;
    const Glyph ahead = regular->GetGlyph(U'字');
    const Glyph loaded = own->GetGlyph(U'字');
    if (ahead.width == 0 || ahead.width != loaded.width || ahead.height != loaded.height ||
        ahead.advance != loaded.advance || ahead.bearingY != loaded.bearingY)
        return 7;
    return 0;
}

} // namespace

// The default faces opened ahead on the pool, while the main thread opens and closes faces of
// its own, are those a load gives. In a process of its own: the defaults open once a process.
TEST(DefaultFonts, OpenedAheadTheyAreTheFacesALoadGives) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(CheckDefaultsOpenedAhead()), ::testing::ExitedWithCode(0), "");
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xE6\x9C\xA8", U"木"},
        {"\xF0\x9F\x8E\x89!", U"\U0001F389!"},
        {"\xC3", U"\uFFFD"},                     // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"a\x80"
         "b",
         U"a\uFFFDb"}, // stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::DecodeUtf8(c.bytes), c.expected);
}
