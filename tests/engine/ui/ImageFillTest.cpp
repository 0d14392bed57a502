/*
 * Checks the geometry an image produces when it is partly filled, fitted to a sprite's aspect or
 * cut into nine patches. The fixture makes one 200 x 100 image centred on its origin; a test
 * writes the image's fields directly and then calls mesh(), which has to reflect the new values
 * without a frame in between. Most checks compare the covered area with a share of 20000 square
 * units, and vertex positions or uvs show that the right part is covered.
 */
#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

class ImageFill : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because Picture, a helper of the same base fixture, is used
        // right after it.
        UiFixture::SetUp();
        image = &Picture("Image", nullptr, {200, 100}, {0, 0});
        image->type = ImageType::Filled;
    }
    Image* image = nullptr;
};

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    // The covered part at half fill, as a test on each vertex (rect -100..100 x -50..50).
    std::function<bool(Vector2)> halfRegion;
};

TEST_F(ImageFill, EveryMethodCoversItsShareAtNoneHalfAndFull) {
    const float full = 200.0f * 100.0f;
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true,
         [](Vector2 p) { return p.x <= 0.01f; }},
        {"horizontal from the right", FillMethod::Horizontal, 1, true,
         [](Vector2 p) { return p.x >= -0.01f; }},
        {"vertical from the bottom", FillMethod::Vertical, 0, true,
         [](Vector2 p) { return p.y <= 0.01f; }},
        {"vertical from the top", FillMethod::Vertical, 1, true,
         [](Vector2 p) { return p.y >= -0.01f; }},
        // From the bottom, clockwise on screen, the first half swept is the left half.
        {"radial from the bottom, clockwise", FillMethod::Radial360, 0, true,
         [](Vector2 p) { return p.x <= 0.01f; }},
        {"radial from the bottom, counter-clockwise", FillMethod::Radial360, 0, false,
         [](Vector2 p) { return p.x >= -0.01f; }},
        {"radial from the right, clockwise", FillMethod::Radial360, 1, true,
         [](Vector2 p) { return p.y <= 0.01f; }},
        {"radial from the top, clockwise", FillMethod::Radial360, 2, true,
         [](Vector2 p) { return p.x >= -0.01f; }},
        {"radial from the left, clockwise", FillMethod::Radial360, 3, true,
         [](Vector2 p) { return p.y >= -0.01f; }},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;

        // An empty fill has to give no geometry at all, not triangles of zero area.
        image->fillAmount = 0.0f;
        EXPECT_TRUE(image->mesh().empty());

        image->fillAmount = 0.5f;
        const UiMesh& half = image->mesh();
        // Area and vertex test work together: triangles that stay inside one half and add up to
        // 10000 must cover that half. The area alone would also accept the wrong side.
        EXPECT_NEAR(half.Area(), full * 0.5f, 0.5f);
        for (const UiVertex& v : half.vertices)
            EXPECT_TRUE(c.halfRegion(v.position)) << v.position.x << "," << v.position.y;
        // uvs follow the positions over the whole rectangle.
        for (const UiVertex& v : half.vertices) {
            // The uv runs from 0 to 1 across the full rectangle, so a half fill cuts the picture
            // instead of squeezing it. A vertex at x = 0 has u = (0 + 100) / 200 = 0.5.
            EXPECT_NEAR(v.uv.x, (v.position.x + 100.0f) / 200.0f, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 50.0f) / 100.0f, 1e-4f);
        }

        image->fillAmount = 1.0f;
        EXPECT_NEAR(image->mesh().Area(), full, 0.5f);
    }
}

TEST_F(ImageFill, RadialQuarterIsOneQuadrant) {
    image->fillMethod = FillMethod::Radial360;
    // A quarter turn clockwise from the top sweeps the top-right quadrant, where x and y are both
    // at least 0. Its area is 100 x 50 = 5000.
    image->fillOrigin = int(Origin360::Top);
    image->fillClockwise = true;
    image->fillAmount = 0.25f;
    const UiMesh& m = image->mesh();
    EXPECT_NEAR(m.Area(), 200.0f * 100.0f / 4.0f, 0.5f);
    for (const UiVertex& v : m.vertices) {
        EXPECT_GE(v.position.x, -0.01f);
        EXPECT_GE(v.position.y, -0.01f);
    }
    // Three quarters leave out exactly the other (top-left) quadrant.
    image->fillAmount = 0.75f;
    EXPECT_NEAR(image->mesh().Area(), 200.0f * 100.0f * 0.75f, 0.5f);
}

TEST_F(ImageFill, FillAmountIsClampedAndPreserveAspectFitsTheSprite) {
    image->fillMethod = FillMethod::Horizontal;
    // Amounts outside 0..1 behave like the nearer end: 1.7 fills the rectangle and -2 leaves it
    // empty.
    image->fillAmount = 1.7f;
    EXPECT_NEAR(image->mesh().Area(), 20000.0f, 0.5f);
    image->fillAmount = -2.0f;
    EXPECT_TRUE(image->mesh().empty());

    auto texture = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, false);
    image->sprite = Sprite::Create(texture);
    // fillAmount still holds the value from the empty case. A Simple image has to ignore it, or
    // the area below would be 0.
    image->type = ImageType::Simple;
    image->preserveAspect = true;
    const UiMesh& m = image->mesh();
    // A square sprite in a 200 x 100 rectangle: 100 x 100, centred.
    EXPECT_NEAR(m.Area(), 10000.0f, 0.5f);
    for (const UiVertex& v : m.vertices)
        EXPECT_LE(std::fabs(v.position.x), 50.01f);
    ASSERT_EQ(m.parts.size(), 1u);
    EXPECT_EQ(m.parts[0].texture, texture);
}

TEST_F(ImageFill, SlicedCornersKeepTheirSize) {
    auto texture = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, false);
    image->sprite = Sprite::Create(texture);
    image->type = ImageType::Sliced;
    image->spriteBorder = Vector4(16, 16, 16, 16);
    const UiMesh& m = image->mesh();
    ASSERT_EQ(m.vertices.size(), 9u * 4u);
    // The bottom-left patch: 16 x 16 units showing the sprite's 16 x 16 corner pixels.
    EXPECT_EQ(m.vertices[0].position, Vector2(-100, -50));
    // Vertex 2 is the corner of the first patch opposite vertex 0: (-100 + 16, -50 + 16). Its uv
    // is 16 / 64 = 0.25 on both axes.
    EXPECT_EQ(m.vertices[2].position, Vector2(-84, -34));
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(m.vertices[2].uv.y, 0.25f, 1e-6f);
    EXPECT_NEAR(m.Area(), 20000.0f, 0.5f);
    image->fillCenter = false;
    // The centre patch is 168 x 68 = 11424, which leaves 8576 for the eight patches around it.
    EXPECT_NEAR(image->mesh().Area(), 20000.0f - (200 - 32) * (100 - 32), 0.5f);
    // Borders wider than the rectangle shrink together.
    image->rectTransform()->SetSizeDelta({20, 100});
    const UiMesh& narrow = image->mesh();
    // Two borders of 16 need 32 units but only 20 are there, so each shrinks to 16 * 20 / 32 = 10.
    // The left one then runs from -10 to 0.
    EXPECT_EQ(narrow.vertices[2].position.x, 0.0f);
}

} // namespace
