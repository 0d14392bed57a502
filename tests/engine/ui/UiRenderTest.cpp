/*
 * Renders the showcase scene offscreen and compares single pixels with expected colours, allowing
 * a small difference per channel. Each test makes its own world, prepares the screen, calls Load
 * and then Shoot, which runs one frame, draws the scene with the UI on top and reads the picture
 * back. Sample points are derived from the elements' rectangles, so they follow the layout. The
 * resource roots, Localization and Screen outlive a test, so TearDown restores or resets them.
 */
#include "UiFixture.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Window.h"
#include "engine/reflect/ContentLoader.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Draws the showcase scene offscreen and keeps the pictures in build/ui-test-output/.
class UiRender : public ::testing::Test {
protected:
    // Opened before the fixture builds its world, as a game has its context first.
    static void SetUpTestSuite() { testsupport::OffscreenWindow::Get(); }

    void SetUp() override {
        // A failure here keeps the test body from running, so the tests can count on having a
        // context.
        ASSERT_NE(testsupport::OffscreenWindow::Get(), nullptr)
            << "no GL context: " << testsupport::OffscreenWindow::Error();
        RegisterEngineTypes();
        roots = Resources::Roots();
        Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                             std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
        Localization::Reset();
    }
    void TearDown() override {
        Resources::SetRoots(roots);
        Localization::Reset();
        Screen::Reset();
    }

    // The size is set before the frame, so the layout is computed for the picture about to be
    // drawn. The result is empty when the target cannot be made at that size, which callers check
    // before they sample it.
    engine::Image Shoot(World& world, int w, int h) {
        Screen::SetSize(w, h);
        world.Frame(1.0f / 60.0f);
        if (!target.Ensure(w, h)) return {};
        SceneRenderer::Render(w, h, &target);
        // The UI renderer is given no target and draws into the bound one. It comes after the
        // scene so that the UI lies on top.
        target.Bind();
        ui::UiRenderer::Render(w, h);
        engine::Image image = target.ReadPixels();
        testsupport::OffscreenWindow::Get()->Present();
        return image;
    }
    bool Load(World& world) {
        std::vector<LoadError> errors;
        const bool ok = ContentLoader::LoadScene(std::filesystem::path(WOODCURL_SOURCE_DIR) /
                                                     "assets/scenes/UIShowcase.json",
                                                 world.ActiveScene(), errors);
        for (const LoadError& e : errors)
            ADD_FAILURE() << e.ToString();
        return ok;
    }
    static void Keep(const engine::Image& image, const std::string& name) {
        const auto dir = std::filesystem::path(WOODCURL_BIN_DIR) / ".." / "ui-test-output";
        std::filesystem::create_directories(dir);
        PngWriter::Write((dir / (name + ".png")).string(), image);
    }
    // The pixel at a screen point (origin bottom-left).
    static engine::Image::Pixel At(const engine::Image& image, Vector2 p) {
        // The cast drops the fraction, so a centre at 209.5 reads pixel 209.
        return image.AtScreen(int(p.x), int(p.y));
    }
    static Vector2 Centre(const char* path) {
        return GameObject::Find(path)->GetComponent<ui::RectTransform>()->worldRect().center();
    }
    // The largest difference among red, green and blue; alpha is ignored. Against (52, 66, 105), a
    // pixel of (50, 66, 110) gives 5, which still passes a limit of 6.
    static int Diff(engine::Image::Pixel p, int r, int g, int b) {
        return std::max({std::abs(p.r - r), std::abs(p.g - g), std::abs(p.b - b)});
    }

    RenderTarget target;
    std::vector<std::filesystem::path> roots;
};

TEST_F(UiRender, ShowcaseOnAPhoneScreen) {
    World world;
    Screen::Reset();
    ASSERT_TRUE(Load(world));
    const engine::Image image = Shoot(world, 540, 960);
    ASSERT_FALSE(image.empty());
    Keep(image, "UIShowcase_540x960");
    // Guards against a picture that holds only a few elements but happens to match at the sampled
    // points.
    EXPECT_GT(ui::UiRenderer::stats().graphics, 40u);
    // The play button's green and the shop button's orange at their centres' sides.
    const Vector2 play = Centre("UICanvas/SafeArea/Buttons/Play");
    EXPECT_LT(Diff(At(image, play + Vector2(-60, -20)), 0x34, 0xC2, 0x7A), 12);
    const Vector2 shop = Centre("UICanvas/SafeArea/Buttons/Shop");
    EXPECT_LT(Diff(At(image, shop + Vector2(-60, -20)), 0xFF, 0x9F, 0x1C), 12);
    // The faded group shows its panel at half opacity over the background.
    const Vector2 faded = Centre("UICanvas/SafeArea/Faded");
    const auto fadedPixel = At(image, faded + Vector2(0, 30));
    // An even mix of the panel and background colours: (46 + 58) / 2 = 52, (58 + 74) / 2 = 66 and
    // (89 + 122) / 2 = 105, rounded down.
    EXPECT_LT(Diff(fadedPixel, (0x2E + 0x3A) / 2, (0x3A + 0x4A) / 2, (0x59 + 0x7A) / 2), 6)
        << int(fadedPixel.r) << "," << int(fadedPixel.g) << "," << int(fadedPixel.b) << " at "
        << faded.x << "," << faded.y;
    // The list is clipped to its viewport: below it, the background shows.
    const Rect scroll = GameObject::Find("UICanvas/SafeArea/Scroll")
                            ->GetComponent<ui::RectTransform>()
                            ->worldRect();
    // Four pixels under the viewport's lower edge, where unclipped list content would show.
    EXPECT_LT(Diff(At(image, Vector2(scroll.center().x, scroll.yMin() - 4)), 0x3A, 0x4A, 0x7A), 6);
    // The badge of the second canvas is drawn over the first.
    const Vector2 badge = Centre("OverlayCanvas/SafeArea/Badge");
    EXPECT_LT(Diff(At(image, badge + Vector2(-25, 10)), 0xE6, 0x39, 0x46), 12);
}

TEST_F(UiRender, ShowcaseOnATallPhoneWithANotch) {
    World world;
    Screen::Reset();
    Screen::SetSize(1080, 2340);
    // Set before loading, so the only frame, run in Shoot, already lays the scene out with the
    // notch. With 68 left free below and 132 above, the safe area reaches up to y = 2208.
    Screen::SetSafeArea(Rect(0, 68, 1080, 2340 - 68 - 132));
    ASSERT_TRUE(Load(world));
    const engine::Image image = Shoot(world, 1080, 2340);
    ASSERT_FALSE(image.empty());
    Keep(image, "UIShowcase_1080x2340_notch");
    // Above the safe area the background shows, not the header.
    EXPECT_LT(Diff(At(image, Vector2(540, 2340 - 60)), 0x3A, 0x4A, 0x7A), 6);
    // At y = 2188 this point is 20 pixels under the top of the safe area, inside the header, while
    // the one above at y = 2280 lies in the notch band.
    EXPECT_LT(Diff(At(image, Vector2(20, 2340 - 132 - 20)), 0x2E, 0x3A, 0x59), 6);
}

} // namespace
