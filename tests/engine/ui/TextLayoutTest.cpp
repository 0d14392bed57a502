#include "UiFixture.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

using Strings = std::vector<std::string>;

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "Noto Sans CJK is needed (fonts-noto-cjk)";
        settings.font = font.get();
        settings.fontSize = 40.0f;
    }
    TextLayoutInfo Lay(const std::string& text, float width, float height = 1000.0f) {
        TextLayoutInfo info;
        TextGenerator::Generate(text, settings, Rect(0, 0, width, height), info, nullptr);
        return info;
    }
    Strings Lines(const std::string& text, float width) {
        Strings out;
        for (auto& l : Lay(text, width).lines)
            out.push_back(l.text);
        return out;
    }
    float Width(const std::string& text) { return TextGenerator::PreferredWidth(text, settings); }

    std::shared_ptr<Font> font;
    TextSettings settings;
};

TEST_F(TextLayout, LatinBreaksAtSpacesKeepingEachLineAsFullAsItCanBe) {
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps running";
    const float width = Width("the quick brown") + 1.0f;
    const Strings lines = Lines(text, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "the quick brown");
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Width(lines[i]), width) << lines[i];
        if (i + 1 < lines.size()) {
            // The next line's first word would not have fitted.
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(Width(lines[i] + " " + next), width) << lines[i] << " | " << next;
        }
        joined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TextLayout, ChineseBreaksBetweenAnyTwoCharactersButNotBeforeClosingPunctuation) {
    // Ideographs are one em wide: five per line at 40 units per em.
    EXPECT_EQ(Lines("这是一个很长的中文句子需要换行显示", 5 * 40 + 1),
              (Strings{"这是一个很", "长的中文句", "子需要换行", "显示"}));
    // The comma may not open a line: its character moves down with it.
    EXPECT_EQ(Lines("一二三四，五六", 4 * 40 + 1), (Strings{"一二三", "四，五六"}));
    // Nor may an opening bracket close one.
    EXPECT_EQ(Lines("一二三「四」", 4 * 40 + 1), (Strings{"一二三", "「四」"}));
}

TEST_F(TextLayout, MixedChineseAndLatinBreakAroundTheChineseAndKeepWordsWhole) {
    const float width = Width("我爱Woodcurl") - 1.0f;
    const Strings lines = Lines("我爱Woodcurl游戏", width);
    EXPECT_EQ(lines, (Strings{"我爱", "Woodcurl游", "戏"}));
    // A word longer than the line breaks inside, each piece as long as fits.
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    const float narrow = Width("abcde") + 0.5f;
    const Strings pieces = Lines(word, narrow);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(Width(pieces[i]), narrow) << pieces[i];
        if (i + 1 < pieces.size()) {
            EXPECT_GT(Width(pieces[i] + pieces[i + 1].substr(0, 1)), narrow) << pieces[i];
        }
        joined += pieces[i];
    }
    EXPECT_EQ(joined, word);
    EXPECT_GT(pieces.size(), 3u);
}

TEST_F(TextLayout, LineBreaksInTheTextAlwaysBreak) {
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines("第一行\n第二行很长很长很长很长", 100),
              (Strings{"第一行", "第二行很长很长很长很长"}));
    EXPECT_EQ(Lines("a\n", 100), (Strings{"a", ""}));
}

TEST_F(TextLayout, LinesThatDoNotFitTheHeightAreLeftOut) {
    const float line = Lay("一", 1000).lines[0].rect.height;
    TextLayoutInfo info;
    TextGenerator::Generate("一\n二\n三", settings, Rect(0, 0, 200, line * 2.5f), info, nullptr);
    EXPECT_EQ(info.lines.size(), 2u);
    EXPECT_EQ(info.truncatedLines, 1);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    TextGenerator::Generate("一\n二\n三", settings, Rect(0, 0, 200, line * 2.5f), info, nullptr);
    EXPECT_EQ(info.lines.size(), 3u);
    EXPECT_NEAR(info.size.y, line * 3.0f, 0.01f);
}

TEST_F(TextLayout, AnInlineSpriteTakesItsPlaceInTheLine) {
    auto sheet = std::make_shared<Texture2D>(128, 64, TextureFormat::RGBA32, false);
    std::vector<std::shared_ptr<Sprite>> sprites = Sprite::Grid(sheet, 2, 1); // two 64 x 64 icons
    settings.sprites = &sprites;

    TextLayoutInfo info = Lay("<sprite=0>1234", 400, 100);
    ASSERT_EQ(info.sprites.size(), 1u);
    ASSERT_EQ(info.lines.size(), 1u);
    EXPECT_EQ(info.lines[0].text, "1234");
    const Rect icon = info.sprites[0].rect;
    EXPECT_EQ(info.sprites[0].index, 0);
    EXPECT_FLOAT_EQ(icon.x, 0.0f);
    EXPECT_FLOAT_EQ(icon.width, 40.0f); // one em, square like the icon
    EXPECT_FLOAT_EQ(icon.height, 40.0f);
    // It sits on the baseline like a Chinese character, slightly below it.
    EXPECT_NEAR(icon.yMin(), info.lines[0].baseline - 0.12f * 40.0f, 1e-3f);
    EXPECT_NEAR(info.lines[0].rect.width, 40.0f + Width("1234"), 1e-3f);

    // Between Chinese characters it follows the text before it.
    info = Lay("金币<sprite=1>三", 400, 100);
    ASSERT_EQ(info.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(info.sprites[0].rect.x, 80.0f);
    EXPECT_EQ(info.sprites[0].index, 1);

    // Centred text carries the icon along.
    settings.alignment = TextAlign::MiddleCenter;
    info = Lay("<sprite=0>1234", 400, 100);
    EXPECT_NEAR(info.sprites[0].rect.x, (400.0f - (40.0f + Width("1234"))) * 0.5f, 1e-3f);

    // An icon the sheet does not have is left out; so is the tag.
    info = Lay("<sprite=7>9", 400, 100);
    EXPECT_TRUE(info.sprites.empty());
    EXPECT_EQ(info.lines[0].text, "9");
}

TEST_F(TextLayout, RichTextTagsStyleTheRunsTheyEnclose) {
    UiMesh mesh;
    TextLayoutInfo info;
    TextSettings s = settings;
    auto bold = Font::Load("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                           Font::kSimplifiedChineseFace);
    ASSERT_NE(bold, nullptr);
    s.boldFont = bold.get();
    TextGenerator::Generate("<color=#FF0000>红</color>字<b>粗</b><foo>", s, Rect(0, 0, 1000, 100),
                            info, &mesh);
    ASSERT_EQ(info.lines.size(), 1u);
    EXPECT_EQ(info.lines[0].text, "红字粗<foo>"); // unknown tags stay as written
    int red = 0, plain = 0;
    bool boldAtlas = false;
    for (const UiMesh::Part& part : mesh.parts) {
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            const Color c = mesh.vertices[mesh.indices[i]].color;
            if (part.ownColor && c == Color::red()) ++red;
            if (!part.ownColor && c == Color::white()) ++plain;
        }
        if (part.texture == bold->atlas()) boldAtlas = true;
    }
    EXPECT_EQ(red, 6);       // one glyph quad, two triangles
    EXPECT_GE(plain, 6 * 6); // 字 粗 < f o o > in the text's own colour
    EXPECT_TRUE(boldAtlas);

    // <size> changes the em of its run; the line grows to hold it.
    const float small = Lay("小", 1000).lines[0].rect.height;
    info = Lay("<size=80>大</size>小", 1000);
    EXPECT_NEAR(info.lines[0].rect.height, small * 2.0f, 0.5f);
    info = Lay("<size=50%>小</size>", 1000);
    EXPECT_NEAR(info.lines[0].rect.width, 20.0f, 1e-3f);
}

class TextComponent : public uitest::UiFixture {};

TEST_F(TextComponent, LabelsUseTheirSheetForInlineIconsAndRelayoutWhenChanged) {
    RectTransform& rt = Box("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.spriteSheet = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, false);
    text.SetText("<sprite=0>1234");
    ASSERT_EQ(text.layout().sprites.size(), 1u);
    const uint64_t version = text.meshVersion();
    text.mesh();
    EXPECT_EQ(text.meshVersion(), version); // nothing changed: no rebuild
    text.SetText("<sprite=0>99");
    EXPECT_EQ(text.layout().lines[0].text, "99");
    EXPECT_GT(text.meshVersion(), version);
    rt.SetSizeDelta({30, 100});                // narrower than icon and digits together
    EXPECT_EQ(text.layout().lines.size(), 1u); // truncated to the lines that fit
    EXPECT_GT(text.layout().truncatedLines, 0);
}

} // namespace
