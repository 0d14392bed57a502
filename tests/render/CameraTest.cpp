/*
 * Checks how a camera converts between world, viewport and screen space, and which camera counts
 * as the main one. Each test builds its cameras through Make on a 540 by 960 screen, then compares
 * results with hand-worked figures or with the inverse conversion. The screen size is global
 * state, so it is set before the test body and reset afterwards. Screen points hold pixels from
 * the bottom left in x and y, and the distance along the view axis in z.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::Reset(); }

    Camera& Make(Vector3 position, Quaternion rotation, const char* tag = "MainCamera") {
        GameObject& go = GameObject::Create("Camera");
        go.tag = tag;
        go.transform().SetPositionAndRotation(position, rotation);
        return go.AddComponent<Camera>();
    }

    // gtest builds a new fixture object for each test, so this world is constructed before SetUp
    // runs and destroyed after TearDown.
    World world;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(CameraTest, ScreenPointsStartBottomLeftAndCarryDepth) {
    Camera& cam = Make(Vector3(0, 2, -10), Quaternion::identity());
    ExpectNear(cam.WorldToScreenPoint(Vector3(0, 2, 0)), Vector3(270, 480, 10), 1e-3f);
    // Up in the world is up on the screen (larger y); right is right.
    EXPECT_GT(cam.WorldToScreenPoint(Vector3(0, 3, 0)).y, 480.0f);
    EXPECT_GT(cam.WorldToScreenPoint(Vector3(1, 2, 0)).x, 270.0f);
    // The top edge of the view at depth 10 is tan(30 degrees) * 10 above the axis.
    const float top = 2.0f + std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(0, top, 0)).y, 960.0f, 1e-2f);
    EXPECT_NEAR(cam.aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera& cam = Make(Vector3(1, 5, -8), Quaternion::Euler(25, -10, 0));
    const Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 4, 10}, {0.5f, -1, 40}};
    for (const Vector3& p : points) {
        const Vector3 s = cam.WorldToScreenPoint(p);
        ExpectNear(cam.ScreenToWorldPoint(s), p, 2e-3f);
        const Vector3 v = cam.WorldToViewportPoint(p);
        ExpectNear(cam.ViewportToWorldPoint(v), p, 2e-3f);
        // The tolerance is in pixels here, and wider because viewport errors are multiplied by 540
        // and 960 on the way to the screen.
        ExpectNear(cam.ViewportToScreenPoint(v), s, 1e-2f);
    }
}

// The coin flights read a UI point as a screen point and turn it into a world point at a depth.
TEST_F(CameraTest, ViewportCornersAtADepth) {
    Camera& cam = Make(Vector3::zero(), Quaternion::identity());
    // With a half angle of 30 degrees, half the view height at depth 5 is about 2.887; the aspect
    // of 0.5625 then gives a half width of about 1.624.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f) * 5.0f;
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    ExpectNear(cam.ViewportToWorldPoint(Vector3(0, 0, 5)), Vector3(-halfWidth, -halfHeight, 5),
               1e-4f);
    ExpectNear(cam.ViewportToWorldPoint(Vector3(1, 1, 5)), Vector3(halfWidth, halfHeight, 5),
               1e-4f);
    ExpectNear(cam.ScreenToWorldPoint(Vector3(540, 0, 5)), Vector3(halfWidth, -halfHeight, 5),
               1e-4f);
}

TEST_F(CameraTest, RaysLeaveFromTheNearPlane) {
    Camera& cam = Make(Vector3(0, 1, -5), Quaternion::Euler(0, 90, 0)); // looking +x
    const Ray centre = cam.ScreenPointToRay(Vector3(270, 480, 0));
    ExpectNear(centre.direction, Vector3(1, 0, 0), 1e-5f);
    // The origin sits 0.3 ahead of the camera along its view direction, which is the near
    // distance, and not at the camera position.
    ExpectNear(centre.origin, Vector3(0.3f, 1, -5), 1e-5f);
    // A ray through the screen point of a world point passes through it.
    const Vector3 p(10, 3, -2);
    const Ray r = cam.ScreenPointToRay(cam.WorldToScreenPoint(p));
    // The dot product is the distance along the ray to the point nearest p, so getting p back
    // means that p lies on the ray.
    const Vector3 along = r.GetPoint(Vector3::Dot(p - r.origin, r.direction));
    ExpectNear(along, p, 1e-3f);
}

TEST_F(CameraTest, OrthographicKeepsSizeWithDepth) {
    Camera& cam = Make(Vector3::zero(), Quaternion::identity());
    cam.orthographic = true;
    cam.orthographicSize = 4.0f;
    // The orthographic size is half the view height, so y = 4 meets the top edge at depth 3 and at
    // depth 30 alike.
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(0, 4, 3)).y, 960.0f, 1e-3f);
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(0, 4, 30)).y, 960.0f, 1e-3f);
    const Ray r = cam.ScreenPointToRay(Vector3(0, 0, 0));
    ExpectNear(r.direction, Vector3::forward(), 1e-6f);
}

TEST_F(CameraTest, ViewportRectMapsScreenPoints) {
    Camera& cam = Make(Vector3::zero(), Quaternion::identity());
    cam.rect = Rect(0.5f, 0, 0.5f, 0.5f); // bottom-right quarter
    EXPECT_EQ(cam.pixelWidth(), 270);
    EXPECT_EQ(cam.pixelHeight(), 480);
    const Vector3 s = cam.WorldToScreenPoint(Vector3(0, 0, 10));
    // The rect starts at pixel 270 and is 270 wide, so its centre is 270 + 135 = 405; vertically
    // it is 0 + 240.
    EXPECT_NEAR(s.x, 405.0f, 1e-3f);
    EXPECT_NEAR(s.y, 240.0f, 1e-3f);
    EXPECT_NEAR(cam.aspect(), 270.0f / 480.0f, 1e-6f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = Make(Vector3::zero(), Quaternion::identity(), "Untagged");
    ui.depth = 5;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = Make(Vector3::zero(), Quaternion::identity());
    first.depth = 1;
    Camera& second = Make(Vector3::zero(), Quaternion::identity());
    second.depth = -1;
    // Both tagged cameras are enabled, and the one created first wins although the second has the
    // lower depth.
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second.gameObject().SetActive(true);
    first.SetEnabled(true);
    const auto& all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &second); // by depth
    EXPECT_EQ(all[1], &first);
    EXPECT_EQ(all[2], &ui);
}
