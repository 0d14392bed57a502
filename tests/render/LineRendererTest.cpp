/*
 * Renders lines into an image and reads back pixels at chosen world points, to check colour ramp,
 * width, looping and the choice of world or local space. SetUp supplies a camera five units in
 * front of the z = 0 plane and an empty line; a test fills in the line, assigns RenderScene to
 * image, then samples it with At. The last test needs no picture and checks the bounds of the
 * position accessors.
 */
#include "SceneFixture.h"

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

using namespace engine;
using rendertest::SceneFixture;

namespace {

class LineRendererTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera = &AddCamera(Vector3(0, 0, -5), Vector3::zero());
        line = &GameObject::Create("Line").AddComponent<LineRenderer>();
    }

    // Projects a world point through the camera and reads the pixel there from the stored image,
    // so a test must render again after changing the line.
    Image::Pixel At(Vector3 p) {
        const auto [px, py] = PixelOf(*camera, p);
        return image.At(px, py);
    }

    Camera* camera = nullptr;
    LineRenderer* line = nullptr;
    Image image;
};

} // namespace

TEST_F(LineRendererTest, LoopRingWithColourRamp) {
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * 3.14159265f * float(i) / float(n);
        line->positions.push_back(Vector3(std::cos(a) * 1.5f, std::sin(a) * 1.5f, 0));
    }
    line->loop = true;
    line->widthMultiplier = 0.2f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    image = RenderScene();
    Keep(image, "line_ring");
    // Along the ring: red where it starts, blue where it closes, a mix half way.
    EXPECT_LE(Diff(At(Vector3(1.5f, 0.05f, 0)), 255, 0, 0), 30);
    EXPECT_LE(Diff(At(Vector3(1.5f, -0.05f, 0)), 0, 0, 255), 30);
    const Image::Pixel half = At(Vector3(-1.5f, 0, 0));
    EXPECT_NEAR(half.r, 128, 20);
    EXPECT_NEAR(half.b, 128, 20);
    EXPECT_LE(Diff(At(Vector3(0, 0, 0)), 0, 0, 0), 1); // the hole
    // The closing segment exists: the ring is closed between the last and first points.
    const float a = -2.0f * 3.14159265f * 0.5f / float(n);
    // This point is at -7.5 degrees, half way between the last point at 345 degrees and the first
    // at 0. Without the closing segment it would show the black background.
    EXPECT_GT(At(Vector3(std::cos(a) * 1.5f, std::sin(a) * 1.5f, 0)).b, 150);
}

TEST_F(LineRendererTest, WidthFollowsMultiplierAndCurve) {
    line->positions = {Vector3(-2, 0, 0), Vector3(2, 0, 0)};
    line->widthMultiplier = 1.0f;
    line->widthCurve = AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 1.0f); // thin start, wide end
    image = RenderScene();
    // At x = -1.8 the line is 5% along, so its width is about 0.145 and y = 0.3 is outside. At x =
    // 1.8 the width is about 0.955, which reaches 0.48 from the axis and covers it.
    EXPECT_LE(Diff(At(Vector3(-1.8f, 0.3f, 0)), 0, 0, 0), 1);      // start: thin
    EXPECT_LE(Diff(At(Vector3(1.8f, 0.3f, 0)), 255, 255, 255), 1); // end: wide
    line->widthMultiplier = 0.0f;
    image = RenderScene();
    EXPECT_LE(Diff(At(Vector3(1.8f, 0, 0)), 0, 0, 0), 1);
}

TEST_F(LineRendererTest, LocalPointsMoveWithTheObject) {
    line->positions = {Vector3(-1, 0, 0), Vector3(1, 0, 0)};
    line->widthMultiplier = 0.3f;
    line->transform().SetPosition(Vector3(0, 1, 0));
    image = RenderScene();
    EXPECT_GT(At(Vector3(0, 0, 0)).r, 200); // world space: the transform does not matter
    line->useWorldSpace = false;
    image = RenderScene();
    EXPECT_LE(Diff(At(Vector3(0, 0, 0)), 0, 0, 0), 1);
    EXPECT_GT(At(Vector3(0, 1, 0)).r, 200);
}

TEST_F(LineRendererTest, PositionsApi) {
    line->SetPositionCount(3);
    line->SetPosition(2, Vector3(1, 2, 3));
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
    // The capture has to exist before the bad call. Index 5 is past the count of 3: writing logs a
    // warning, and reading gives zero.
    LogCapture capture;
    line->SetPosition(5, Vector3::one());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "SetPosition"));
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
}
