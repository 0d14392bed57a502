// The camera rig from its template: the shake of the holder, the root following its target,
// the horizontal field of view kept across screen shapes, and the pull-back cohort.
#include "ChiselTestWorld.h"

#include "engine/render/Camera.h"
#include "game/chisel/HorizontalFieldOfViewScript.h"
#include "game/chisel/MoveCameraBack.h"
#include "game/chisel/SpiralScrit.h"

#include <cmath>

using chiseltest::ChiselWorld;
using engine::Vector3;

namespace {

// Exercises a camera rig of three nested transforms, each moved by a different job: the root by
// tracking, the holder by shakes, the camera itself by the pull-back. SpawnRig puts the rig in
// place of the fixture's camera and re-aims the shared camera pointer, so it comes before anything
// that reads that pointer. A test then gives the rig an order, such as ShakeCamera or Track, runs
// frames and measures the transform concerned. The field of view formula is also checked on its
// own, without a rig, through its static function.
class CameraTest : public ChiselWorld {
protected:
    // The rig from its template; the fixture's bare camera script gives way to the rig's.
    CameraScript& SpawnRig() {
        // Destroyed at once, so the old script is gone before the rig brings its own. From here
        // until the rig's script is found, the shared camera pointer is stale and must not be
        // used.
        engine::DestroyImmediate(camera->gameObject());
        engine::GameObject* tpl = engine::Resources::LoadTemplate("templates/camera/CameraRig");
        EXPECT_NE(tpl, nullptr);
        rig = &engine::Instantiate(*tpl);
        camera = rig->GetComponentInChildren<CameraScript>();
        EXPECT_NE(camera, nullptr);
        camera->Init();
        return *camera;
    }
    // Shakes are measured on the camera's direct parent. Its local position leaves out both the
    // root's tracking and the camera's own pull-back, so a test sees the shake alone.
    engine::Transform& Holder() { return *camera->transform().parent(); }

    engine::GameObject* rig = nullptr;
};

TEST_F(CameraTest, TheRigHangsCameraBelowHolderBelowRoot) {
    CameraScript& cam = SpawnRig();
    EXPECT_EQ(cam.RigRoot(), &rig->transform());
    EXPECT_EQ(CameraScript::Instance(), &cam);
    EXPECT_EQ(engine::Camera::main(), cam.GetComponent<engine::Camera>());
    EXPECT_NE(rig->GetComponentInChildren<JoystickScript>(), nullptr) << "the steering surface";
}

TEST_F(CameraTest, AShakeOfNoDurationOnlySettles) {
    CameraScript& cam = SpawnRig();
    const Vector3 rest = Holder().localPosition();
    // The first argument is the duration, the second the amplitude. With no duration the amplitude
    // of 0.4 must not show, not even for one frame, which is why the position is compared inside
    // the loop.
    cam.ShakeCamera(0.0f, 0.4f, 20.0f, 0.05f);
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        ASSERT_EQ(Holder().localPosition(), rest) << "frame " << i;
    }
    // The timer may stop at zero or run a little below it; both mean that no shake is left.
    EXPECT_LE(cam.TimerVibrations, 0.0f);
}

TEST_F(CameraTest, AShakeJittersWithinItsAmplitudeThenReturnsToRest) {
    CameraScript& cam = SpawnRig();
    const Vector3 rest = Holder().localPosition();
    cam.ShakeCamera(0.5f, 0.4f, 20.0f, 0.05f);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 d = Holder().localPosition() - rest;
        // The amplitude bounds the axes separately, not the length of the offset: a jitter of 0.4
        // on all three axes is about 0.69 long and still allowed.
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(std::fabs(d[axis]), 0.4f + 1e-4f);
            largest = std::max(largest, std::fabs(d[axis]));
        }
    }
    // Without this a holder that stood still would pass the amplitude check too.
    EXPECT_GT(largest, 0.05f) << "it did shake";
    Frames(60);
    EXPECT_LT((Holder().localPosition() - rest).magnitude(), 1e-3f);
}

TEST_F(CameraTest, TheRootFollowsItsTarget) {
    CameraScript& cam = SpawnRig();
    engine::GameObject& target = engine::GameObject::Create("Target");
    target.transform().SetPosition(Vector3(1, 2, 30));
    // The second argument is the smoothing time; zero makes the root jump to its target.
    cam.Track(&target.transform(), 0.0f);
    Frames(1);
    // No smoothing: within a hair's breadth of a 30-unit jump in one frame.
    EXPECT_LT((rig->transform().position() - Vector3(1, 2, 30)).magnitude(), 2e-3f);

    // With smoothing and a starting velocity it lags, then catches up.
    target.transform().SetPosition(Vector3(1, 2, 60));
    // The root now has 30 units to cover, from z 30 to 60. Half a second of smoothing must leave
    // it strictly between the two after one frame, already moving because of the starting
    // velocity.
    cam.Track(&target.transform(), 0.5f, Vector3(0, 0, 20));
    Frames(1);
    EXPECT_LT(rig->transform().position().z, 60.0f);
    EXPECT_GT(rig->transform().position().z, 30.0f);
    Frames(240);
    EXPECT_NEAR(rig->transform().position().z, 60.0f, 1e-2f);
    cam.StopTracking();
    // The target moves 40 units on after tracking has stopped. A root that still followed would
    // leave z 60 within the ten frames.
    target.transform().SetPosition(Vector3(0, 0, 100));
    Frames(10);
    EXPECT_NEAR(rig->transform().position().z, 60.0f, 1e-2f);
}

TEST(HorizontalFieldOfView, KeepsTheHorizontalAngleAboveAMinimumVerticalOne) {
    struct Case {
        float horizontal, aspect, minVertical, zoom, expected;
    };
    // Half of 60 degrees has a tangent of about 0.577; divided by the aspect 0.5625 that is 1.026,
    // the tangent of about 45.7 degrees, so the full vertical angle is about 91.5. The two long
    // factors convert degrees to radians and back.
    const float portrait = 2.0f * std::atan(std::tan(30.0f * 0.017453292f) / 0.5625f) * 57.29578f;
    // Zoom divides the finished angle, after the minimum was applied. In the last two rows 20
    // degrees at aspect 0.25 give about 70.4, which is raised to 80; zoom 2 then halves it to 40,
    // below the minimum.
    const Case cases[] = {
        {60, 0.5625f, 10, 1, portrait},
        {60, 0.5625f, 10, 2, portrait / 2.0f},
        {60, 1.0f, 10, 1, 60.0f},
        // A very tall screen: the vertical angle is raised to the minimum, so the horizontal
        // angle shown grows beyond the one asked for.
        {20, 0.25f, 80, 1, 80.0f},
        {20, 0.25f, 80, 2, 40.0f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(HorizontalFieldOfViewScript::VerticalFieldOfView(k.horizontal, k.aspect,
                                                                     k.minVertical, k.zoom),
                    k.expected, 1e-3f);
}

TEST_F(CameraTest, TheCameraFieldOfViewFollowsTheScreenShape) {
    SpawnRig();
    auto* hfov = camera->GetComponent<HorizontalFieldOfViewScript>();
    auto* cam = camera->GetComponent<engine::Camera>();
    ASSERT_NE(hfov, nullptr);
    // The script picks up a new screen size while a frame runs, so a frame follows each change
    // before the angle is read. 540 by 960 is the aspect 0.5625 again.
    engine::Screen::SetSize(540, 960);
    Frames(1);
    const float portrait = cam->fieldOfView;
    EXPECT_NEAR(portrait,
                HorizontalFieldOfViewScript::VerticalFieldOfView(
                    hfov->HorizontalFieldOfView, 540.0f / 960.0f, hfov->MinVerticalFielOfView, 1),
                1e-3f);
    engine::Screen::SetSize(960, 960);
    Frames(1);
    EXPECT_LT(cam->fieldOfView, portrait) << "a wider screen needs less vertical angle";
    hfov->Zoom = 2.0f;
    Frames(1);
    // Doubling the zoomed angle must give back the angle at zoom 1 for a square screen.
    EXPECT_NEAR(cam->fieldOfView * 2.0f,
                HorizontalFieldOfViewScript::VerticalFieldOfView(hfov->HorizontalFieldOfView, 1.0f,
                                                                 hfov->MinVerticalFielOfView, 1),
                1e-3f);
}

TEST_F(CameraTest, OutsideItsCohortTheCameraNeverFollowsTheSpiral) {
    SpawnRig();
    // Start-up code gets a frame to run before the component's absence is checked.
    Frames(1);
    EXPECT_EQ(camera->GetComponent<MoveCameraBack>(), nullptr);
}

TEST_F(CameraTest, InItsCohortTheCameraBacksAwayFromAGrowingSpiral) {
    // The cohort has to be set before the rig is made, as the component is expected on the camera
    // straight after SpawnRig.
    SetCohort("MoveCameraBack");
    SpawnRig();
    ASSERT_NE(camera->GetComponent<MoveCameraBack>(), nullptr);
    Frames(1);
    // The resting depth is read before there is a chisel, so no spiral has moved the camera yet.
    const float restZ = camera->transform().localPosition().z;
    // The level manager makes the chisel; the camera reads its spiral through it.
    engine::GameObject* tpl = engine::Resources::LoadTemplate("templates/chisel/Chisel");
    ASSERT_NE(tpl, nullptr);
    // The level manager is handed the template's component, and its Init makes the chisel from it.
    // The fixture's own pointer is then set to that chisel, so that the test reads the same spiral
    // as the camera.
    levels->ChiselRef = tpl->GetComponent<ChiselScript>();
    levels->Init();
    chisel = levels->ChiselGroup();
    ASSERT_NE(chisel, nullptr);
    Frames(1);
    AddSection(0.0f, 0.0f, 80.0f);
    path->PathLenght = -1000.0f; // the hand-laid wood is all there is
    Play();
    Press();
    Frames(180);
    // The wood must outlast the 180 frames: carving off its end would drop the spiral, and the
    // radius below is read through this reference.
    ASSERT_TRUE(chisel->CurrentSpiral);
    const float expected = restZ - chisel->CurrentSpiral->GetRadius();
    // The camera should sit one spiral radius behind its rest, give or take 0.5 for lag. That
    // tolerance alone would accept a camera that stayed put while the radius is under 0.5, so a
    // real move of more than 0.2 is asked for as well.
    EXPECT_LT(camera->transform().localPosition().z, restZ - 0.2f);
    EXPECT_NEAR(camera->transform().localPosition().z, expected, 0.5f);
}

} // namespace
