#include "RenderFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

// Two 32 x 32 icons side by side: a red disc and a green square.
std::vector<std::shared_ptr<Sprite>> IconSheet() {
    auto texture = std::make_shared<Texture2D>(64, 32);
    texture->name = "Icons";
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool disc = x < 32 && (x - 16) * (x - 16) + (y - 16) * (y - 16) < 14 * 14;
            const bool square = x >= 36 && x < 60 && y >= 4 && y < 28;
            texture->SetPixel(x, y,
                              disc     ? Color(1, 0, 0, 1)
                              : square ? Color(0, 1, 0, 1)
                                       : Color(0, 0, 0, 0));
        }
    }
    return Sprite::Grid(texture, 2, 1);
}

} // namespace

class TextDraw : public RenderFixture {};

TEST_F(TextDraw, ChineseAndLatinWithInlineIcon) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    auto icons = IconSheet();
    Mesh mesh;
    TextLayoutSettings settings;
    settings.characterSize = 0.5f;
    settings.anchor = TextAnchor::MiddleCenter;
    settings.alignment = TextAlignment::Center;
    settings.color = Color(1, 0.9f, 0.2f, 1);
    const TextLayoutResult r =
        TextLayout::Build(*font, "木屑卷 Woodcurl\n金币 <sprite=0> x<color=#40C0FF>25</color>",
                          settings, &icons, mesh);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.missingGlyphs, 0);
    EXPECT_EQ(r.spriteCount, 1);
    Material text("Text");
    text.SetMainTexture(font->atlas());
    Material icon("Transparent");
    icon.SetMainTexture(icons[0]->texture);
    DrawList list;
    list.Add(mesh, 0, text, Matrix4x4::identity());
    list.Add(mesh, 1, icon, Matrix4x4::identity());
    const Image image = Draw(LookAt(Vector3(0, 0, -3), Vector3::zero(), 2.0f), list, 400, 200);
    Keep(image, "text");
    // Every pixel must be the background or one of the authored colours (antialiased edges
    // are those colours blended toward black); count each colour in the two halves.
    const Color palette[] = {settings.color, Color(1, 0, 0, 1), Color(0x40 / 255.0f, 0.75f, 1)};
    int counts[3][2] = {};
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Image::Pixel p = image.At(x, y);
            const int brightest = std::max({p.r, p.g, p.b});
            if (brightest < 40) continue; // background or faint edge
            bool known = false;
            for (int c = 0; c < 3 && !known; ++c) {
                const Color& k = palette[c];
                const float scale = float(brightest) / (255.0f * std::max({k.r, k.g, k.b}));
                if (Diff(p, int(k.r * scale * 255), int(k.g * scale * 255),
                         int(k.b * scale * 255)) < 40) {
                    known = true;
                    if (brightest > 200) counts[c][y < 100 ? 0 : 1]++;
                }
            }
            if (!known) other++;
        }
    }
    EXPECT_GT(counts[0][0], 650); // 木屑卷 Woodcurl
    EXPECT_GT(counts[0][1], 230); // 金币 and the x
    EXPECT_GT(counts[1][1], 200); // the icon's disc
    EXPECT_GT(counts[2][1], 90);  // "25" in its own colour
    EXPECT_EQ(counts[1][0] + counts[2][0], 0);
    EXPECT_LT(other, 20);
}

// An "L" must keep its foot at the bottom left: a flipped atlas or quad would move the ink.
TEST_F(TextDraw, GlyphsAreUpright) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    Mesh mesh;
    TextLayoutSettings settings;
    settings.anchor = TextAnchor::MiddleCenter;
    TextLayout::Build(*font, "L", settings, nullptr, mesh);
    Material text("Text");
    text.SetMainTexture(font->atlas());
    DrawList list;
    list.Add(mesh, 0, text, Matrix4x4::identity());
    const Image image = Draw(LookAt(Vector3(0, 0, -1.5f), Vector3::zero()), list, 64, 64);
    int x0 = 64, x1 = -1, y0 = 64, y1 = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (image.At(x, y).r < 128) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    ASSERT_GT(x1 - x0, 8);
    ASSERT_GT(y1 - y0, 8);
    const auto inked = [&](int x, int y) { return image.At(x, y).r >= 128; };
    EXPECT_TRUE(inked(x0 + 1, y0 + 1));  // top of the stem
    EXPECT_TRUE(inked(x1 - 1, y1 - 1));  // end of the foot
    EXPECT_FALSE(inked(x1 - 1, y0 + 1)); // top right is empty
}
