/*
 * Runs the animation helpers of MyLib on live game objects and checks where the animations end,
 * how they behave on the way and whether their components are gone afterwards. A helper call
 * attaches a component that holds the target and the timing; Seconds and Frames then drive the
 * world, and the component changes the transform or colour until it lands on the target and
 * removes itself. Checks made before a frame has run therefore see the computed target, and checks
 * after a wait see the result. Oscillation and constant rotation have no target and go on until
 * they are stopped.
 */
#include "game/utilities/MyLib.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/ChangeColorComponent.h"
#include "game/utilities/ConstantRotationComponent.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/RotateObjectComponent.h"
#include "game/utilities/ScaleObjectComponent.h"
#include "game/utilities/StartSizeOscillationsComponent.h"

#include <cmath>

namespace {

using engine::Vector3;
using gametest::GameWorld;

// Compares with a tolerance, because a point that passes through a rotated and scaled parent picks
// up rounding errors. Moves without such a parent are compared with EXPECT_EQ.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class Animations : public GameWorld {
protected:
    engine::GameObject& Make(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    // Counts the attached components of one kind; 0 after a wait shows that the animation has
    // removed itself.
    template <class T> size_t Count(const engine::GameObject& go) {
        return go.GetComponents<T>().size();
    }
};

TEST_F(Animations, MoveReachesTheDestinationGivenInAnotherFrame) {
    // The parent is shifted, turned and scaled, so a destination taken as local to the parent, or
    // as a plain world position, would end at a different point.
    auto& parent = Make("Parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    parent.transform().SetLocalEulerAngles(Vector3(0, 90, 0));
    parent.transform().SetLocalScale(Vector3(2, 2, 2));
    auto& frame = Make("Frame");
    frame.transform().SetPosition(Vector3(0, 5, 0));
    frame.transform().SetLocalEulerAngles(Vector3(0, 0, 90));
    auto& object = Make("Object", &parent.transform());

    MyLib::MoveObject(object, Vector3(1, 2, 3), &frame.transform(), 0.2f, 0.0f);
    Seconds(3.0f);
    // The frame's roll of 90 degrees turns (1, 2, 3) into (-2, 1, 3), and its position adds 5 to
    // y, so the object has to end at world (-2, 6, 3) whatever its parent's transform is.
    ExpectNear(object.transform().position(), frame.transform().TransformPoint(Vector3(1, 2, 3)));
    EXPECT_EQ(Count<MoveObjectComponent>(object), 0u);
}

TEST_F(Animations, ChainedRelativeMovesAddUp) {
    auto& object = Make("Button");
    object.transform().SetLocalPosition(Vector3(3, 4, 0));
    MyLib::MoveObjectFrom(object, Vector3(0, 1000, 0), nullptr, 0.15f, 0.0f);
    // Requested before a frame has run, so the object still stands at (3, 4, 0). This move counts
    // from the destination of the first one, 1004 - 1000 = 4; counting from the current position
    // would give y = -996 and leave the button there.
    MyLib::MoveObjectFrom(object, Vector3(0, -1000, 0), nullptr, 0.15f, 0.0f);
    auto moves = object.GetComponents<MoveObjectComponent>();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]->Destination, Vector3(3, 1004, 0));
    EXPECT_EQ(moves[1]->Destination, Vector3(3, 4, 0));
    Seconds(2.0f);
    // Exact equality holds because the animation ends by setting the destination itself instead of
    // stopping close to it.
    EXPECT_EQ(object.transform().localPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(Count<MoveObjectComponent>(object), 0u);
    // With nothing attached any more, the next relative move starts from where it is.
    MyLib::MoveObjectFrom(object, Vector3(1, 0, 0), nullptr, 0.15f, 0.0f);
    EXPECT_EQ(object.GetComponents<MoveObjectComponent>()[0]->Destination, Vector3(4, 4, 0));
}

TEST_F(Animations, NewestMoveTakesOverOnceItsDelayIsOver) {
    auto& object = Make("Object");
    MyLib::MoveObject(object, Vector3(10, 0, 0), nullptr, 1.0f, 0.0f);
    // The last two arguments are the smoothing time and the delay. This move waits 0.5 s, so the
    // checks at 0.3 s and 0.6 s fall on either side of its start.
    MyLib::MoveObject(object, Vector3(0, 10, 0), nullptr, 0.2f, 0.5f);
    Seconds(0.3f);
    auto moves = object.GetComponents<MoveObjectComponent>();
    ASSERT_EQ(moves.size(), 2u);
    // A waiting move must not cancel the one under way, or the object would stand still until the
    // delay is over.
    EXPECT_TRUE(moves[0]->Running);
    EXPECT_FALSE(moves[1]->Running);
    EXPECT_GT(object.transform().localPosition().x, 0.5f);
    Seconds(0.3f);
    // Fetched again because the earlier list is a snapshot that still holds the first move, which
    // has been removed since.
    moves = object.GetComponents<MoveObjectComponent>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->Destination, Vector3(0, 10, 0));
    Seconds(3.0f);
    EXPECT_EQ(object.transform().localPosition(), Vector3(0, 10, 0));
}

TEST_F(Animations, KindsDoNotTakeOverEachOther) {
    auto& object = Make("Object");
    MyLib::MoveObject(object, Vector3(5, 0, 0), nullptr, 0.2f, 0.0f);
    // Starts 0.1 s into the move, while that is still on its way. If taking over were not limited
    // to components of the same kind, the object would stop short of x = 5.
    MyLib::ScaleObject(object, Vector3(3, 3, 3), 0.2f, 0.1f);
    Seconds(3.0f);
    EXPECT_EQ(object.transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(object.transform().localScale(), Vector3(3, 3, 3));
}

TEST_F(Animations, RotationGoesTheShortWayAndRelativeTurnsAddUp) {
    auto& parent = Make("Parent");
    parent.transform().SetLocalEulerAngles(Vector3(0, 30, 0));
    auto& object = Make("Object", &parent.transform());
    // World yaw 10 under a parent at 30: local yaw -20, read back as 340.
    MyLib::RotateObjet(object, Vector3(0, 10, 0), nullptr, 0.2f, 0.0f);
    // The target is converted to the parent's frame when the component is set up, so it can be
    // read before the first frame.
    EXPECT_NEAR(object.GetComponents<RotateObjectComponent>()[0]->Orientation.y, 340.0f, 1e-3f);
    Seconds(0.2f);
    // Short way from 0 to 340 is down through the negatives, never past 180.
    const float mid = object.transform().localEulerAngles().y;
    // Going the long way would show a yaw between 0 and 340 here. The small allowance above 0
    // accepts a reading that has hardly left the start.
    EXPECT_TRUE(mid > 340.0f || mid < 1e-3f) << mid;
    Seconds(3.0f);
    EXPECT_NEAR(object.transform().eulerAngles().y, 10.0f, 0.02f);
    EXPECT_EQ(Count<RotateObjectComponent>(object), 0u);

    // Two relative turns requested together build on each other's target, as the moves do: local
    // yaw -20 + 45 + 45 = 70.
    MyLib::RotateObjetFrom(object, Vector3(0, 45, 0), &parent.transform(), 0.1f, 0.0f);
    MyLib::RotateObjetFrom(object, Vector3(0, 45, 0), &parent.transform(), 0.1f, 0.0f);
    Seconds(3.0f);
    // DeltaAngle gives the signed difference around the circle, so a reading on the other side of
    // the 0/360 seam would not count as a large error.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(object.transform().localEulerAngles().y, 70.0f), 0.0f,
                0.02f);
}

// Every colour kind: the animation lasts while some channel is more than 0.01 away, then lands
// exactly on the target.
void ExpectColourLanding(GameWorld* test, const std::function<engine::Color()>& read,
                         engine::GameObject& object, engine::Color target) {
    (void)test;
    // Shows that the component was attached for at least one frame, so a colour that was simply
    // set at once does not pass.
    bool sawRunning = false;
    // The bound of 400 frames is about 6.7 s at 60 frames a second. An animation that never lands
    // ends the loop with its component still attached, which the last check reports.
    for (int frame = 0; frame < 400; ++frame) {
        engine::Input::BeginFrame();
        engine::World::Current().Frame(1.0f / 60.0f);
        const bool attached = !object.GetComponents<ChangeColorComponent>().empty();
        const engine::Color c = read();
        if (attached) {
            sawRunning = true;
            // The tolerance of 1.0 means 0.01 per channel. While the component is attached the
            // colour must still be further away than that; in the frame where the component is
            // gone, the colour must already equal the target.
            EXPECT_FALSE(MyLib::IsSameColor(c, target, 1.0f)) << "frame " << frame;
        } else {
            EXPECT_EQ(c, target) << "frame " << frame;
            break;
        }
    }
    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(object.GetComponents<ChangeColorComponent>().empty());
}

TEST_F(Animations, SpriteColourEndsExactlyOnTheTarget) {
    auto& object = Make("Sprite");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.color = engine::Color(1, 1, 1, 1);
    const engine::Color target(0.2f, 0.4f, 0.6f, 0.5f);
    MyLib::ChangeColor(sprite, target, 0.3f, 0.0f);
    ExpectColourLanding(
        this, [&] { return sprite.color; }, object, target);
}

TEST_F(Animations, MeshColourChangesEveryMaterialAndTheTint) {
    auto& object = Make("Mesh");
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>("Lit");
    shared->SetColor(engine::Color(1, 0, 0, 1));
    // Both slots hold the same material, so the animation has to work on the renderer's own copies
    // to leave the shared one red.
    mesh.SetSharedMaterials({shared, shared});
    const engine::Color target(0, 0, 1, 1);
    MyLib::ChangeColor(mesh, target, 0.2f, 0.0f);
    ExpectColourLanding(
        this, [&] { return mesh.GetMaterials()[1]->color(); }, object, target);
    for (engine::Material* m : mesh.GetMaterials()) {
        EXPECT_EQ(m->color(), target);
        EXPECT_EQ(m->GetColor("_TintColor"), target);
    }
    // The shared asset is not touched.
    EXPECT_EQ(shared->color(), engine::Color(1, 0, 0, 1));
}

TEST_F(Animations, CameraColourCarriesTheFogAlong) {
    // The render settings are static and outlive the world of one test, so they are reset here for
    // a known start and again at the end for the tests that follow.
    engine::RenderSettings::Reset();
    auto& object = Make("Main Camera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<engine::Camera>();
    const engine::Color target(0.9f, 0.8f, 0.1f, 1.0f);
    // The final true makes the fog colour follow the background of the camera.
    MyLib::ChangeColor(camera, target, 0.2f, 0.0f, true);
    ExpectColourLanding(
        this, [&] { return camera.backgroundColor; }, object, target);
    EXPECT_EQ(engine::RenderSettings::fogColor, target);
    engine::RenderSettings::Reset();
}

TEST_F(Animations, TransparencyKeepsTheColour) {
    auto& object = Make("Sprite");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.color = engine::Color(0.3f, 0.6f, 0.9f, 1.0f);
    MyLib::ChangeTransparency(sprite, 0.0f, 0.1f, 0.0f);
    Seconds(2.0f);
    // Red, green and blue are compared exactly, so even a small drift in them during the fade
    // would fail.
    EXPECT_EQ(sprite.color, engine::Color(0.3f, 0.6f, 0.9f, 0.0f));
}

TEST_F(Animations, OscillationPulsesAroundTheRecordedSize) {
    auto& object = Make("Pulse");
    object.transform().SetLocalScale(Vector3(2, 2, 2));
    MyLib::StartSizeOscillations(object, 1.0f, 0.04f, 90.0f);
    Frames(1); // the first frame steps twice: when it starts and in its update
    auto* pulse = object.GetComponent<StartSizeOscillationsComponent>();
    ASSERT_NE(pulse, nullptr);
    const float t = 2.0f * kDt;
    EXPECT_NEAR(pulse->Temps, t, 1e-6f);
    // The recorded size 2 is multiplied by 1 + 0.04 * sin(2 * pi * t + 90 degrees); 0.017453292
    // turns degrees into radians. With t = 2/60 s the sine is about 0.978, which gives a scale of
    // about 2.078.
    const float expected = 2.0f * (1.0f + 0.04f * std::sin(6.2831855f * t + 90.0f * 0.017453292f));
    EXPECT_NEAR(object.transform().localScale().x, expected, 1e-5f);

    // Starting again changes the pulse, not its record.
    MyLib::StartSizeOscillations(object, 2.0f, 0.1f, 0.0f);
    EXPECT_EQ(Count<StartSizeOscillationsComponent>(object), 1u);
    // The record stays at 2 although the object is now at about 2.078. Recording the size anew on
    // each start would let the object grow or shrink with repeated calls.
    EXPECT_EQ(pulse->InitScale, Vector3(2, 2, 2));
    EXPECT_NEAR(pulse->Temps, t, 1e-6f);
}

TEST_F(Animations, StoppingAnOscillationScalesBackWithinAQuarterPeriod) {
    auto& still = Make("Still");
    MyLib::StopSizeOscillations(still);
    EXPECT_EQ(still.components().size(), 1u); // the transform only

    auto& object = Make("Pulse");
    MyLib::StartSizeOscillations(object, 1.0f, 0.3f, 0.0f);
    Seconds(0.2f);
    // Without this the object could already be at its normal size, and the way back would prove
    // nothing.
    ASSERT_NE(object.transform().localScale(), Vector3::one());
    MyLib::StopSizeOscillations(object);
    auto scales = object.GetComponents<ScaleObjectComponent>();
    ASSERT_EQ(scales.size(), 1u);
    // At one cycle a second the period is 1 s, and a quarter of it is 0.25 s.
    EXPECT_FLOAT_EQ(scales[0]->SmoothTime, 0.25f);
    EXPECT_EQ(scales[0]->NewScale, Vector3::one());
    Seconds(3.0f);
    EXPECT_EQ(object.transform().localScale(), Vector3::one());
    EXPECT_EQ(Count<StartSizeOscillationsComponent>(object), 0u);
}

TEST_F(Animations, ConstantRotationSpinsUntilStopped) {
    auto& object = Make("Spinner");
    MyLib::StartConstantRotation(object, Vector3(0, 90, 0));
    MyLib::StartConstantRotation(object, Vector3(0, 45, 0)); // reused, new speed
    EXPECT_EQ(Count<ConstantRotationComponent>(object), 1u);
    // Sixty frames make one second, so 45 degrees a second gives 45. Two components side by side
    // would have given 90 + 45 = 135.
    Frames(60);
    EXPECT_NEAR(object.transform().eulerAngles().y, 45.0f, 0.05f);
    MyLib::StopConstantRotation(object);
    // Gives the stop one frame to take effect before the resting angle is recorded.
    Frames(1);
    const float stopped = object.transform().eulerAngles().y;
    Frames(30);
    EXPECT_EQ(object.transform().eulerAngles().y, stopped);
}

} // namespace
