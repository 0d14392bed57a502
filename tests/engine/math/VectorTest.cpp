/*
 * Covers the vector types: axis conventions, angles, projection, limited movement and smooth
 * damping. Exact equality is used where the arithmetic should come out without rounding, and a
 * tolerance elsewhere. The damping test runs a double precision copy of the spring beside the
 * float one, step by step, each side carrying its own velocity forward. Degenerate input such as
 * zero vectors or a zero time step has a defined result that callers can rely on.
 */
#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

namespace {

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // Each pair in the cycle right, up, forward gives the next axis; swapping the operands flips
    // the sign, as the last line shows.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector3, NormalizedKeepsDirectionAndTurnsTinyVectorsToZero) {
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // A length of 1e-6 counts as no direction, so the result is zero, not a unit vector made from
    // rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f), 1e-6f));
    Vector3 v(0, -5, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_TRUE(Near(Vector2(-3, 4).normalized(), Vector2(-0.6f, 0.8f), 1e-6f));
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().magnitude(), 1.0f);
}

TEST(Vector3, AnglesAreInDegreesAndExactForSmallTurns) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // One hundredth of a degree in radians, since std::sin and std::cos take radians.
    const float small = 0.01f * Mathf::Deg2Rad;
    // Length must not matter, and a zero vector makes an angle of 0 with anything.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90},
        {Vector3::right(), Vector3(1, 1, 0), 45},
        {Vector3::right(), Vector3::left(), 180},
        {Vector3(2, 0, 0), Vector3(5, 0, 0), 0},
        {Vector3::zero(), Vector3::right(), 0},
        {Vector3::zero(), Vector3(-1, -1, -1), 0},
        // acos of a dot product rounds this to 0 in float.
        {Vector3::forward(), Vector3(0, std::sin(small), std::cos(small)), 0.01f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f)
            << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to (" << c.to.x
            << ", " << c.to.y << ", " << c.to.z << ")";

    // Turning forward towards right about up is the positive sense, as for Euler y.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90,
                1e-4);
    // Turning the axis over reverses the sign of the same turn.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90,
                1e-4);
}

TEST(Vector2, SignedAngleIsCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-4);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90, 1e-4);
    // The short way round is clockwise, so this is -135 and not 225.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2(-1, -1)), -135, 1e-4);
    // Exactly opposite vectors could be read either way; the positive half turn is the one
    // expected.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::left()), 180, 1e-4);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2(-1, -1)), 0.0f);
}

TEST(Vector3, ProjectionAndReflection) {
    // The target's length cancels out: dot 8 over squared length 4 is 2, and 2 * (0, 2, 0) is (0,
    // 4, 0).
    EXPECT_TRUE(
        Near(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0), 1e-6f));
    EXPECT_TRUE(
        Near(Vector3::Project(Vector3(1, 1, 0), Vector3(1, -1, 0)), Vector3::zero(), 1e-6f));
    // A zero target would mean dividing by zero, so the projection is defined as zero.
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, -3, 0)), Vector3(3, 0, 5),
                     1e-6f));
    // Takes away twice the part along the normal: the dot is -1, so (1, -1, 0) gains (0, 2, 0).
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Reflect(Vector3(0, 0, 2), Vector3::back()), Vector3(0, 0, -2));
}

TEST(Vector3, MoveTowardsLerpAndClampStopAtTheirLimits) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 20), Vector3(10, 0, 0));
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), -2), Vector3(-2, 0, 0));
    // No distance is left, so there is no direction to step in; the point has to stay put.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one(), Vector3::one(), 1), Vector3::one());
    // The distance is 5, so a step of 2.5 goes half way. The step is measured along the line, not
    // per axis.
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 2.5f),
                     Vector2(1.5f, 2.0f), 1e-6f));

    const Vector3 a(1, 2, 3), b(3, 2, -1);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2, 2, 1));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    // a + 2 * (b - a), so z is 3 - 8 = -5.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(5, 2, -5));
    EXPECT_EQ(Vector4::Lerp(Vector4::zero(), Vector4(2, 4, 6, 8), 1.5f), Vector4(2, 4, 6, 8));

    // Length 5 is cut to 2.5 by halving both components, which keeps the direction.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0), 1e-6f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1, 2, -1));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(3, 2, 3));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(3, 4, -3));
}

TEST(Vector3, ComponentsAndConversions) {
    Vector3 v(1, 2, 3);
    v[0] = 7;
    v[2] += 1;
    EXPECT_EQ(v, Vector3(7, 2, 4));
    EXPECT_EQ(v[1], 2.0f);
    // A Vector2 turns into a Vector3 by itself with z = 0, which is also what lets the mixed sum
    // below compile.
    const Vector3 fromFlat = Vector2(5, 6);
    EXPECT_EQ(fromFlat, Vector3(5, 6, 0));
    EXPECT_EQ(v.xy(), Vector2(7, 2));
    EXPECT_EQ(Vector3(1, 2, 3) + Vector2(1, 1), Vector3(2, 3, 3));
    Vector4 w(1, 2, 3, 4);
    w[3] = 9;
    EXPECT_EQ(w.xyz(), Vector3(1, 2, 3));
    EXPECT_EQ(w.w, 9.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot(w, Vector4(1, 1, 1, 1)), 15.0f);
    // Inequality still sees a difference that normalized() would treat as zero, so the exact
    // comparisons in these tests are strict.
    EXPECT_NE(Vector3(0, 0, 1e-7f), Vector3::zero());
}

// Independent double version of the vector spring: one velocity, speed limit on the length.
struct Dv3 {
    double x, y, z;
};
// Moves one step along a critically damped spring and updates velocity in place. The caller must
// pass the same velocity back in on the next step.
Dv3 ReferenceSmoothDamp(Dv3 current, Dv3 target, Dv3& velocity, double smoothTime, double dt,
                        double maxSpeed) {
    // Returns before velocity is touched; the formula below does not divide by dt, but nothing
    // should change in a step of no length.
    if (dt == 0.0) return current;
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2.0 / smoothTime;
    const double x = omega * dt;
    // Approximates exp(-x) by a polynomial. For the first case x is 8 / 60, about 0.133, and k
    // comes to about 0.875, very close to the true value.
    const double k = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    double c[3] = {current.x - target.x, current.y - target.y, current.z - target.z};
    const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const double maxChange = maxSpeed * smoothTime;
    // One factor for the three axes keeps the direction. With maxSpeed 4 and smoothTime 0.3 the
    // offset is cut to 1.2 from about 42.4. An infinite maxSpeed never gets here.
    if (len > maxChange)
        for (double& v : c)
            v *= maxChange / len;
    const double cur[3] = {current.x, current.y, current.z};
    const double tgt[3] = {target.x, target.y, target.z};
    // Pointers let the loop write each axis back into the caller's velocity.
    double* vel[3] = {&velocity.x, &velocity.y, &velocity.z};
    double out[3];
    double overshoot = 0.0;
    for (int i = 0; i < 3; ++i) {
        // Needs the old velocity, so it must be worked out before the next line replaces it.
        const double u = (*vel[i] + omega * c[i]) * dt;
        *vel[i] = (*vel[i] - omega * u) * k;
        // cur - c is the target the spring aims for; once the offset has been cut it lies nearer
        // than the real one.
        out[i] = (cur[i] - c[i]) + (c[i] + u) * k;
        // Builds a dot product that turns positive once the new point lies beyond the target as
        // seen from the old one.
        overshoot += (tgt[i] - cur[i]) * (out[i] - tgt[i]);
    }
    // Decided for the vector as a whole: one axis running past does not snap on its own.
    if (overshoot > 0.0) {
        velocity = {0, 0, 0};
        return target;
    }
    return {out[0], out[1], out[2]};
}

TEST(Vector3, SmoothDampLimitsTheWholeVectorAndMatchesTheSpring) {
    struct Case {
        const char* name;
        Vector3 start, target;
        float smoothTime, maxSpeed;
    };
    const Case cases[] = {
        {"free", Vector3(0, 0, 0), Vector3(4, -2, 8), 0.25f, Mathf::Infinity},
        // Limited on the length: a per-axis limit would move diagonally faster.
        {"speed limited", Vector3(0, 0, 0), Vector3(30, 30, 0), 0.3f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 current = c.start, velocity;
        Dv3 ref{c.start.x, c.start.y, c.start.z}, refVelocity{0, 0, 0};
        const Dv3 target{c.target.x, c.target.y, c.target.z};
        for (int i = 0; i < 40; ++i) {
            // Both sides feed their own result into the next step, so small differences add up
            // over the 40 steps and the tolerance has to allow for it.
            current = Vector3::SmoothDamp(current, c.target, velocity, c.smoothTime, 1.0f / 60,
                                          c.maxSpeed);
            ref = ReferenceSmoothDamp(ref, target, refVelocity, c.smoothTime, 1.0 / 60, c.maxSpeed);
            // Position and velocity are both checked, as a wrong velocity would only show in the
            // position a step later.
            ASSERT_TRUE(Near(current, Vector3(float(ref.x), float(ref.y), float(ref.z)), 1e-4f))
                << "step " << i;
            ASSERT_TRUE(Near(
                velocity, Vector3(float(refVelocity.x), float(refVelocity.y), float(refVelocity.z)),
                1e-4f))
                << "step " << i;
        }
    }

    // 600 steps of 1/60 make 10 seconds, 100 times the smooth time, so the spring must have
    // settled.
    Vector2 current2(0, 0), velocity2;
    for (int i = 0; i < 600; ++i)
        current2 = Vector2::SmoothDamp(current2, Vector2(3, -1), velocity2, 0.1f, 1.0f / 60);
    EXPECT_TRUE(Near(current2, Vector2(3, -1), 1e-4f));
}

TEST(Vector3, SmoothDampSnapsOnOvershootAndIgnoresZeroFrameTime) {
    // At speed 80 one step would carry z from 0.9 to about 5, far past 1, so it has to stop at the
    // target and lose its speed.
    Vector3 velocity(0, 0, 80);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3(0, 0, 0.9f), Vector3(0, 0, 1), velocity, 0.3f, 0.1f),
              Vector3(0, 0, 1));
    EXPECT_EQ(velocity, Vector3::zero());

    // With no time passing, velocity must survive untouched so that motion resumes as it was after
    // a paused frame.
    velocity = Vector3(1, 2, 3);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3(5, 5, 5), Vector3(5, 5, 5), velocity, 0.3f, 0.0f),
              Vector3(5, 5, 5));
    EXPECT_EQ(velocity, Vector3(1, 2, 3));
    Vector2 velocity2(4, 0);
    // Here current and target differ, so staying at (1, 1) shows that the zero step itself
    // prevents the move.
    EXPECT_EQ(Vector2::SmoothDamp(Vector2(1, 1), Vector2(2, 2), velocity2, 0.3f, 0.0f),
              Vector2(1, 1));
    EXPECT_EQ(velocity2, Vector2(4, 0));
}

} // namespace
