/*
 * Checks the scalar helpers against tables of inputs and expected results, with weight on the
 * edges: wrapping, halves, overflow, NaN and equal ends. The SmoothDamp tests run the float code
 * beside ReferenceSmoothDamp, a version in double that carries its own position and velocity, so
 * that the two can be compared after every step. The angle variant is compared with the same
 * reference by giving it a target already shifted by whole turns.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

using engine::Mathf;

namespace {

// Two arguments in call order and the result: from and to for DeltaAngle, value and length for
// Repeat and PingPong.
struct Case3 {
    float a, b, expected;
};

TEST(Mathf, DeltaAngleIsTheShortestTurnWithinHalfOpenRange) {
    // A half turn comes out as +180 whichever way it is asked for, so -180 is never a result. From
    // 1000 to -1000 is -2000, and six turns more make 160.
    const Case3 cases[] = {
        {0, 90, 90},    {90, 0, -90},  {0, 180, 180},  {180, 0, 180},      {0, -180, 180},
        {10, 350, -20}, {350, 10, 20}, {0, 540, 180},  {-720, 30, 30},     {0, 270, -90},
        {45, 45, 0},    {0, 360, 0},   {0, -190, 170}, {1000, -1000, 160}, {-90, 90, 180},
    };
    for (const Case3& c : cases) {
        const float d = Mathf::DeltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-3f) << "DeltaAngle(" << c.a << ", " << c.b << ")";
        // The tolerance above would let 180.0005 through, so the range is checked without one.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, RepeatAndPingPongWrapNegativeAndLargeValues) {
    // Negative values wrap upwards: -1 + 3 is 2, and -725 + 3 * 360 is 355. Whole multiples, such
    // as 6 and -3 with length 3, give 0.
    const Case3 repeat[] = {
        {3, 2.5f, 0.5f}, {-1, 3, 2},         {6, 3, 0},       {-3, 3, 0},       {0, 1, 0},
        {370, 360, 10},  {-0.25f, 1, 0.75f}, {5.5f, 1, 0.5f}, {-725, 360, 355},
    };
    for (const Case3& c : repeat)
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-4f)
            << "Repeat(" << c.a << ", " << c.b << ")";

    // t / length rounds up to a whole number here, so the bare formula dips below 0.
    for (float t : {0.9f, 3.6f, 6.7f}) {
        const float r = Mathf::Repeat(t, 0.1f);
        EXPECT_GE(r, 0.0f) << "Repeat(" << t << ", 0.1)";
        // Rounding may land on the length itself, so the upper end is allowed here.
        EXPECT_LE(r, 0.1f) << "Repeat(" << t << ", 0.1)";
    }

    // The period is twice the length: with length 2, the value 3 is on its way back at 4 - 3 = 1,
    // and -1 mirrors to 1.
    const Case3 pingPong[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 2},  {3, 2, 1},
        {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {2.5f, 2, 1.5f},
    };
    for (const Case3& c : pingPong)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f)
            << "PingPong(" << c.a << ", " << c.b << ")";
}

TEST(Mathf, RoundingSendsHalvesToEvenAndFloorsTowardsMinusInfinity) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3},     {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {0.49f, 0, 0, 1},    {0.51f, 1, 0, 1},
        {-0.51f, -1, -1, 0}, {3.7f, 4, 3, 4},     {-3.7f, -4, -4, -3}, {2.0f, 2, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << "RoundToInt(" << c.value << ")";
        // A rounded -0.5 may come back as negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), float(c.round)) << "Round(" << c.value << ")";
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << "FloorToInt(" << c.value << ")";
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << "CeilToInt(" << c.value << ")";
    }
    // Out of range saturates rather than being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), 2147483647);
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus is applied.
    EXPECT_EQ(Mathf::FloorToInt(-1e10f), -2147483647 - 1);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, InterpolationHelpersClampWhereTheyPromise) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // The ends may run downwards: (12 - 20) / (10 - 20) is 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    // Equal ends would divide 0 by 0; the answer is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // 3s^2 - 2s^3 at s = 0.25 is 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);

    // Angles go the short way across 0/360.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 0.5f), 0), 0.0f, 1e-4f);
    // The short way is -20 degrees, and a quarter of it takes 10 to 5.
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The step of 30 exceeds the 20 degrees left, so it stops on the target. That may be written
    // as 10 or 370, hence the comparison by DeltaAngle.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::MoveTowardsAngle(350, 10, 30), 10), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(Mathf, MixedArgumentTypesPickTheFloatingOverload) {
    // Checked at compile time: a mix of float and int has to stay float.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(1.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(7, 0, 5)), int>);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    // This value tells the overloads apart at run time: cut to an int it would be 0, whereas 1.5
    // clamps to 1 either way.
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min(-1, 0.5f), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f, 2.0f}), 7.5f);
    EXPECT_EQ(Mathf::Min({3, -1, 7, 2}), -1);
    // An empty list has no smallest element and gives 0.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-2), 2);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
}

TEST(Mathf, ApproximatelyIsRelativeToMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Half a unit is 5e-7 of a million and passes, while 8 is 8e-6 of it and does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 8.0f));
    // Beside 0 there is no magnitude to scale by, so even 1e-30 counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next;
    };
    // Zero and negative values are not powers, and their next power is 1. Past 2^30 the next one
    // would be 2^31, which an int cannot hold, so the result is 0.
    const Case cases[] = {
        {0, false, 1},
        {1, true, 1},
        {2, true, 2},
        {3, false, 4},
        {64, true, 64},
        {65, false, 128},
        {-4, false, 1},
        {1 << 30, true, 1 << 30},
        {(1 << 30) + 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    }
}

// The spring written out again, in double, straight from its definition.
double ReferenceSmoothDamp(double current, double target, double& velocity, double smoothTime,
                           double deltaTime, double maxSpeed) {
    // Without this return, a start on the target would meet the condition at the end and lose its
    // velocity even though no time passed.
    if (deltaTime == 0.0) return current;
    // The lower limit keeps the division for omega finite when the smooth time is 0.
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2.0 / smoothTime;
    const double x = omega * deltaTime;
    const double k = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    // The speed is limited through the distance the spring sees. With speed 5 and smooth time 0.3
    // that is 1.5, so from 0 towards 100 it aims at 1.5. An infinite speed leaves the distance as
    // it is.
    const double maxChange = maxSpeed * smoothTime;
    const double change = std::clamp(current - target, -maxChange, maxChange);
    const double movedTarget = current - change;
    const double u = (velocity + omega * change) * deltaTime;
    // u was computed from the old velocity, so it has to be ready before this line overwrites it.
    velocity = (velocity - omega * u) * k;
    double out = movedTarget + (change + u) * k;
    // True when the start was below the target and the result is above it, or the start was not
    // below and the result is not above. Either way the target was reached or passed, so the
    // motion ends there.
    if ((target - current > 0.0) == (out > target)) {
        out = target;
        velocity = 0.0;
    }
    return out;
}

// One run: the starting state, the settings passed at every step, and how many steps to compare.
struct DampCase {
    const char* name;
    float start, target, velocity, smoothTime, deltaTime, maxSpeed;
    int steps;
};

TEST(Mathf, SmoothDampFollowsTheSpringStepByStep) {
    const DampCase cases[] = {
        {"rising", 0, 10, 0, 0.3f, 1.0f / 60, Mathf::Infinity, 40},
        {"falling with initial push", 10, -4, 6, 0.5f, 1.0f / 30, Mathf::Infinity, 40},
        {"speed limited", 0, 100, 0, 0.3f, 1.0f / 60, 5.0f, 40},
        {"zero smooth time", 2, 3, 0, 0.0f, 1.0f / 60, Mathf::Infinity, 3},
        {"long frames", -3, 3, 0, 0.2f, 0.25f, Mathf::Infinity, 10},
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each side keeps its own position and velocity throughout, so a drift adds up and shows
        // instead of being reset at every step.
        float current = c.start, velocity = c.velocity;
        double refCurrent = c.start, refVelocity = c.velocity;
        for (int i = 0; i < c.steps; ++i) {
            current = Mathf::SmoothDamp(current, c.target, velocity, c.smoothTime, c.deltaTime,
                                        c.maxSpeed);
            refCurrent = ReferenceSmoothDamp(refCurrent, c.target, refVelocity, c.smoothTime,
                                             c.deltaTime, c.maxSpeed);
            // The tolerance is absolute up to 1 and grows with the value beyond that, as float
            // rounding does.
            const double scale = std::max(1.0, std::fabs(refCurrent));
            ASSERT_NEAR(current, refCurrent, 2e-5 * scale) << "step " << i;
            ASSERT_NEAR(velocity, refVelocity, 2e-5 * std::max(1.0, std::fabs(refVelocity)))
                << "step " << i;
        }
        EXPECT_TRUE(std::isfinite(current));
    }
}

TEST(Mathf, SmoothDampSnapsToTargetInsteadOfOvershooting) {
    // A fast approach within one frame would carry past the target.
    float velocity = 50.0f;
    double refVelocity = 50.0;
    // Unchecked, this step would end near 3.48: omega * dt is 0.667, k about 0.513, and the push
    // of 50 carries far past 1.
    const float out = Mathf::SmoothDamp(0.9f, 1.0f, velocity, 0.3f, 0.1f);
    // Only the velocity matters here; it shows that the reference snaps in this case too.
    ReferenceSmoothDamp(0.9, 1.0, refVelocity, 0.3, 0.1, INFINITY);
    EXPECT_EQ(out, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    EXPECT_EQ(refVelocity, 0.0);

    // The same from above.
    velocity = -50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.1f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Converging never crosses the target.
    float current = 0.0f;
    velocity = 0.0f;
    // 600 frames are ten seconds, a hundred times the smooth time, which leaves ample time to
    // settle.
    for (int i = 0; i < 600; ++i) {
        current = Mathf::SmoothDamp(current, 5.0f, velocity, 0.1f, 1.0f / 60);
        ASSERT_LE(current, 5.0f) << "step " << i;
    }
    EXPECT_NEAR(current, 5.0f, 1e-4f);
}

TEST(Mathf, SmoothDampWithZeroFrameTimeChangesNothing) {
    float velocity = 3.5f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 7.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.5f);
    // Sitting on the target is where a division by the frame time would produce NaN.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(7.0f, 7.0f, velocity, 0.3f, 0.0f), 7.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 1.0f;
    // The angle comes back as 350, neither wrapped nor moved towards 10.
    EXPECT_EQ(Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, 0.0f), 350.0f);
    EXPECT_EQ(velocity, 1.0f);
}

TEST(Mathf, SmoothDampAngleCrossesZeroTheShortWay) {
    struct Case {
        // unwrappedTarget is the target plus whole turns, on the short side of the start: 350 to
        // 10 is +20, so 370, and 720 to 90 is +90, so 810.
        float start, target, unwrappedTarget;
    };
    const Case cases[] = {{350, 10, 370}, {10, 350, -10}, {-170, 170, -190}, {720, 90, 810}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target);
        float current = c.start, velocity = 0.0f;
        double refCurrent = c.start, refVelocity = 0.0;
        for (int i = 0; i < 30; ++i) {
            current = Mathf::SmoothDampAngle(current, c.target, velocity, 0.2f, 1.0f / 60);
            // The reference knows nothing of angles, so it gets the unwrapped target, while the
            // code under test gets the plain one.
            refCurrent = ReferenceSmoothDamp(refCurrent, c.unwrappedTarget, refVelocity, 0.2,
                                             1.0 / 60, INFINITY);
            ASSERT_NEAR(current, refCurrent, 1e-3) << "step " << i;
        }
        for (int i = 0; i < 600; ++i)
            current = Mathf::SmoothDampAngle(current, c.target, velocity, 0.2f, 1.0f / 60);
        // The angle is not folded back into 0 to 360: it settles at 370, not at 10.
        EXPECT_NEAR(current, c.unwrappedTarget, 1e-3f);
    }
}

} // namespace
