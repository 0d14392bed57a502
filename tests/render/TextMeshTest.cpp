/*
 * Renders a TextMesh label in front of a camera and judges the result by counting pixels of a
 * given colour in the image. The fixture builds the camera and a centred label before each test; a
 * test then sets text, colour or sprites, renders, and checks the counts along with the layout the
 * label reports.
 */
#include "SceneFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::SceneFixture;

namespace {

class TextMeshTest : public SceneFixture {
protected:
    void SetUp() override {
        // The size is set before the base SetUp runs, so that the base already sees it.
        width = 200;
        height = 100;
        SceneFixture::SetUp();
        camera = &AddCamera(Vector3(0, 0, -4), Vector3::zero());
        text = &GameObject::Create("Label").AddComponent<TextMesh>();
        text->anchor = TextAnchor::MiddleCenter;
        text->alignment = TextAlignment::Center;
        text->characterSize = 1.2f;
    }

    // Pixels close to `c` (antialiased edges excluded).
    int Count(const Image& image, Color c) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (Diff(image.At(x, y), int(c.r * 255), int(c.g * 255), int(c.b * 255)) < 30) ++n;
            }
        }
        return n;
    }

    Camera* camera = nullptr;
    TextMesh* text = nullptr;
};

} // namespace

TEST_F(TextMeshTest, ChineseLabelInItsColour) {
    text->text = "开始游戏";
    text->color = Color(1, 0.8f, 0, 1);
    Image image = RenderScene();
    Keep(image, "textmesh");
    const int ink = Count(image, text->color);
    EXPECT_GT(ink, 150);
    EXPECT_EQ(text->layout().missingGlyphs, 0);
    // The ink stays inside the laid-out block.
    const Bounds b = text->bounds();
    // Image rows count downwards, so the block's top-left corner pairs its smallest x with its
    // largest y.
    const auto [x0, y0] = PixelOf(*camera, Vector3(b.min().x, b.max().y, 0));
    const auto [x1, y1] = PixelOf(*camera, Vector3(b.max().x, b.min().y, 0));
    int outside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool in = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
            // The label's colour has full red, so red above 40 also catches faint edge pixels that
            // Count would leave out.
            if (!in && image.At(x, y).r > 40) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);

    // New text and colour show at the next frame.
    text->text = "开";
    text->color = Color(0, 1, 1, 1);
    image = RenderScene();
    EXPECT_EQ(Count(image, Color(1, 0.8f, 0, 1)), 0);
    const int less = Count(image, Color(0, 1, 1, 1));
    EXPECT_GT(less, 25);
    // One character of the earlier four should leave roughly a quarter of the ink, well below
    // half.
    EXPECT_LT(less, ink / 2);
}

TEST_F(TextMeshTest, InlineIconFromItsSpriteList) {
    auto sheet = std::make_shared<Texture2D>(2, 1);
    // Each cell is a single texel, so smoother filtering would mix magenta into the green and
    // spoil both counts.
    sheet->filterMode = FilterMode::Point;
    sheet->SetPixel(0, 0, Color(1, 0, 1, 1));
    sheet->SetPixel(1, 0, Color(0, 1, 0, 1));
    text->sprites = Sprite::Grid(sheet, 2, 1);
    text->text = "x<sprite=1>x";
    text->color = Color(1, 1, 1, 1);
    const Image image = RenderScene();
    EXPECT_EQ(text->layout().spriteCount, 1);
    EXPECT_GT(Count(image, Color(0, 1, 0, 1)), 100); // the green cell, not the magenta one
    EXPECT_EQ(Count(image, Color(1, 0, 1, 1)), 0);
    EXPECT_GT(Count(image, Color(1, 1, 1, 1)), 20);
}
