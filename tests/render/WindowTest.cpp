#include "RenderFixture.h"

#include "engine/platform/GlContext.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

#include <GLES3/gl3.h>

#include <cstdlib>

using namespace engine;
using rendertest::RenderFixture;

class WindowTest : public RenderFixture {};

TEST_F(WindowTest, ReadPixelsReturnsTopRowFirst) {
    int w = 0, h = 0;
    sharedWindow().DrawableSize(w, h);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    RenderTarget::BindDefault();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the upper half red: GL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, h / 2, w, h - h / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const Image image = sharedWindow().ReadPixels();
    ASSERT_EQ(image.width(), w);
    ASSERT_EQ(image.height(), h);
    EXPECT_EQ(image.At(0, 0), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.At(w - 1, h - 1), (Image::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image.AtScreen(0, 0), (Image::Pixel{0, 0, 0, 255}));
}

TEST_F(WindowTest, OneWindowHoldsTheContext) {
    Window second;
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    EXPECT_FALSE(second.Open(settings, error));
    EXPECT_NE(error.find("another window"), std::string::npos) << error;
    EXPECT_FALSE(second.IsOpen());
}

// A window opening beside the start is not open until taken over, and a context another window
// holds is refused then, with the same error as a direct opening.
TEST_F(WindowTest, ABackgroundOpeningIsRefusedWhenTakenOverWhileAnotherWindowHoldsTheContext) {
    Window second;
    WindowSettings settings;
    settings.offscreen = true;
    second.OpenInBackground(settings);
    EXPECT_TRUE(second.IsOpening());
    EXPECT_FALSE(second.IsOpen());
    std::string error;
    EXPECT_FALSE(second.FinishOpening(error));
    EXPECT_NE(error.find("another window"), std::string::npos) << error;
    EXPECT_FALSE(second.IsOpening());
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(GlContext::IsAlive()) << "the first window keeps its context";
}

// SDL falls back to its offscreen driver when there is no display; only a caller that asked
// for offscreen drawing may use it.
TEST_F(WindowTest, MissingDisplayIsAnErrorUnlessOffscreenWasAsked) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    const bool visible = Window::DisplayAvailable(false, error);
    const bool offscreen = Window::DisplayAvailable(true, error);
    if (saved) setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    // The suite's window already runs SDL on the offscreen driver, so no display is seen.
    EXPECT_FALSE(visible);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(offscreen);
}

// Closing the context and opening a new one (at the portrait size) must leave every mesh,
// shader, texture and font usable: they rebuild their GPU side.
TEST_F(WindowTest, ResourcesSurviveANewContext) {
    auto cube = Primitives::Shared(PrimitiveType::Cube);
    Material red("Unlit");
    red.SetColor(Color(1, 0, 0, 1));
    DrawList list;
    list.Add(*cube, 0, red, Matrix4x4::identity());
    const CameraView camera = LookAt(Vector3(0, 0, -3), Vector3::zero(), 540.0f / 960.0f);
    Image before = Draw(camera, list, 54, 96);
    ASSERT_LE(Diff(before.At(27, 48), 255, 0, 0), 2);

    target.Release();
    sharedWindow().Close();
    WindowSettings settings;
    settings.offscreen = true;
    std::string error;
    ASSERT_TRUE(sharedWindow().Open(settings, error)) << error;
    EXPECT_EQ(sharedWindow().drawableWidth(), 540);
    EXPECT_EQ(sharedWindow().drawableHeight(), 960);

    const Image after = Draw(camera, list, 540, 960);
    EXPECT_EQ(after.width(), 540);
    EXPECT_EQ(after.height(), 960);
    EXPECT_LE(Diff(after.At(270, 480), 255, 0, 0), 2);

    // Straight to the window's framebuffer as a screenshot is taken.
    pipeline.BeginFrame(540, 960);
    pipeline.Render(camera, list, lights);
    pipeline.EndFrame();
    const Image shot = sharedWindow().ReadPixels();
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    EXPECT_LE(Diff(shot.At(270, 480), 255, 0, 0), 2);
}
