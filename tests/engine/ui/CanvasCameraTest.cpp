// 3D objects inside a UI: a canvas camera sees the canvases' space in screen pixels, so a mesh
// placed under a canvas shows where the layout puts it, and with `overUi` it draws over the
// canvas while the scene's own pass leaves it out.
#include "engine/ui/CanvasCamera.h"
#include "UiFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiRenderer.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CanvasCameraTest : public uitest::UiFixture {
protected:
    // Opened before the fixture builds its world, as a game has its context first.
    static void SetUpTestSuite() { testsupport::OffscreenWindow::Get(); }

    void SetUp() override {
        ASSERT_NE(testsupport::OffscreenWindow::Get(), nullptr)
            << "no GL context: " << testsupport::OffscreenWindow::Error();
        uitest::UiFixture::SetUp();
        SetScreen(540, 960);
        ui::Canvas::ForceUpdateCanvases();
    }

    // A red panel over the whole canvas and, under it in the hierarchy, a blue cube in a
    // 200 x 200 slot left of centre.
    void Build() {
        auto& panel = Picture("Panel", nullptr, {0, 0}, {0, 0});
        auto& rect = static_cast<ui::RectTransform&>(panel.transform());
        rect.SetAnchors({0, 0}, {1, 1});
        panel.color = Color(1, 0, 0, 1);
        uitest::RectTransform& slot =
            Box("Slot", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {-270, 0});
        GameObject& cube = GameObject::Create("Cube", &slot);
        cube.layer = 5;
        cube.transform().SetLocalScale(Vector3(200, 200, 200));
        cube.AddComponent<MeshFilter>().sharedMesh = Primitives::Shared(PrimitiveType::Cube);
        auto blue = std::make_shared<Material>("Unlit");
        blue->SetColor(Color(0, 0, 1, 1));
        cube.AddComponent<MeshRenderer>().SetSharedMaterial(blue);
        GameObject& eye = GameObject::Create("PreviewCamera");
        camera = &eye.AddComponent<Camera>();
        camera->overUi = true;
        camera->clearFlags = CameraClearFlags::Depth;
        camera->cullingMask = 1 << 5;
        eye.AddComponent<ui::CanvasCamera>();
        Frame();
    }

    Image Shoot(bool overUi) {
        const int w = Screen::width, h = Screen::height;
        if (!target.Ensure(w, h)) return {};
        SceneRenderer::Render(w, h, &target);
        target.Bind();
        ui::UiRenderer::Render(w, h);
        if (overUi) SceneRenderer::RenderOverUi(w, h, &target);
        return target.ReadPixels();
    }

    static int Blue(const Image& image, int x, int y) { return image.AtScreen(x, y).b; }
    static int Red(const Image& image, int x, int y) { return image.AtScreen(x, y).r; }

    Camera* camera = nullptr;
    RenderTarget target;
};

TEST_F(CanvasCameraTest, AMeshUnderTheCanvasDrawsOverItWhereTheLayoutPutsIt) {
    Build();
    // The slot's centre: 270 - 135 = 135 px from the left, mid-height (canvas scale 0.5).
    const Image over = Shoot(true);
    ASSERT_GT(over.width(), 0);
    EXPECT_GT(Blue(over, 135, 480), 200);
    EXPECT_LT(Red(over, 135, 480), 40) << "over the red panel";
    EXPECT_GT(Red(over, 400, 480), 200) << "the rest of the panel is untouched";
    EXPECT_GT(Red(over, 135, 600), 200) << "the cube is 100 px tall on screen";
    EXPECT_GT(SceneRenderer::overUiStats().drawCalls, 0u);
    EXPECT_EQ(SceneRenderer::stats().drawCalls, 0u) << "the scene's pass leaves it out";

    const Image under = Shoot(false);
    EXPECT_GT(Red(under, 135, 480), 200) << "without the pass over the UI, only the panel";
}

TEST_F(CanvasCameraTest, TheCameraFollowsTheScreenSize) {
    Build();
    SetScreen(1080, 2340);
    Frame();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1170.0f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 540.0f);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 1170.0f);
}

} // namespace
