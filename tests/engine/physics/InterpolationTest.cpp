/*
 * Checks where a body's transform is drawn when frames and physics steps do not line up. The body
 * glides at 1 m/s, so its z in metres equals the seconds it has moved and can be compared directly
 * with the clocks. The tests read two positions: the body's own, which moves in whole steps, and
 * the transform's, which follows the interpolation mode.
 */
#include "PhysicsFixture.h"

using namespace engine;
using test::PhysicsTest;

namespace {

// One interpolation mode and the delay expected of it.
struct DrawCase {
    const char* name;
    RigidbodyInterpolation mode;
    float lag; // how far behind the game clock the drawn pose is, in steps
};
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class InterpolationTest : public PhysicsTest, public ::testing::WithParamInterface<DrawCase> {};

// A body gliding at 1 m/s along z, drawn at 60 frames per second with 50 steps per second.
TEST_P(InterpolationTest, PlacesTheDrawnTransformRelativeToTheSteps) {
    const DrawCase& c = GetParam();
    Rigidbody& body = Ball("Glider", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetInterpolation(c.mode);
    world.Frame(0.0f);
    body.SetVelocity({0, 0, 1});

    const float step = Time::fixedDeltaTime;
    // Counts the frames drawn strictly between two steps.
    int between = 0;
    for (int frame = 0; frame < 40; ++frame) {
        world.Frame(1.0f / 60.0f);
        if (Time::fixedTime < 2 * step) continue; // two steps make a history
        const float drawn = body.transform().position().z;
        const float simulated = body.position().z;
        EXPECT_NEAR(simulated, float(Time::fixedTime), 1e-4f) << "the body itself is exact";
        // For example, at time 0.05 the last step was at 0.04: None draws 0.04, Interpolate 0.05 -
        // 0.02 = 0.03 and Extrapolate 0.05.
        const float expected = c.mode == RigidbodyInterpolation::None
                                   ? float(Time::fixedTime)
                                   : float(Time::time) - c.lag * step;
        EXPECT_NEAR(drawn, expected, 1e-4f) << "frame " << frame;
        if (c.mode == RigidbodyInterpolation::Interpolate) {
            EXPECT_GE(drawn, simulated - step - 1e-5f);
            EXPECT_LE(drawn, simulated + 1e-5f);
            // Six frames last as long as five steps, so the two clocks coincide only every sixth
            // frame.
            if (drawn > simulated - step + 1e-4f && drawn < simulated - 1e-4f) ++between;
        }
    }
    if (c.mode == RigidbodyInterpolation::Interpolate) {
        EXPECT_GT(between, 10) << "most frames fall strictly between two steps";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, InterpolationTest,
    ::testing::Values(DrawCase{"None", RigidbodyInterpolation::None, 0.0f},
                      DrawCase{"Interpolate", RigidbodyInterpolation::Interpolate, 1.0f},
                      DrawCase{"Extrapolate", RigidbodyInterpolation::Extrapolate, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

using InterpolationSwitch = PhysicsTest;

TEST_F(InterpolationSwitch, TurningItOffShowsTheLastStepAndTeleportsDoNotSmear) {
    Rigidbody& body = Ball("Glider", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    world.Frame(0.0f);
    body.SetVelocity({0, 0, 1});
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0f / 60.0f);
    body.SetInterpolation(RigidbodyInterpolation::None);
    // Checked without another frame: switching off must move the transform at once.
    EXPECT_FLOAT_EQ(body.transform().position().z, body.position().z);

    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    body.transform().SetPosition({0, 0, 10}); // moved by hand: no blend from the old place
    for (int i = 0; i < 3; ++i)
        world.Frame(1.0f / 60.0f);
    // The glider had moved less than 0.2 m, so any blend from there would show up well below 10.
    EXPECT_GT(body.transform().position().z, 9.99f);
}

} // namespace
