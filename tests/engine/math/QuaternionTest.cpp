/*
 * Pins down how rotations are built, combined, read back and interpolated. The first two tests fix
 * the sign of positive angles and the order of the Euler turns, and later tests use
 * Quaternion::Euler as their reference, so a failure there is best looked at first. Results are
 * mostly compared as rotations and not by component, because q and -q turn vectors the same way.
 * Angles are in degrees throughout.
 */
#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameAngle;
using mathtest::SameRotation;

namespace {

// These signs belong to left-handed axes: a positive x turn tips forward down, a positive y turn
// swings forward to the right, and a positive z turn lifts right to up.
TEST(Quaternion, PositiveAnglesFollowTheEngineConvention) {
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::right(), Vector3::back(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward(),
                     Vector3::down(), 1e-6f));
    // The axis need not have unit length, and a negative angle turns the other way.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(-90, Vector3(0, 5, 0)) * Vector3::forward(),
                     Vector3::left(), 1e-6f));
    // A zero axis gives no direction to turn about, so the result is no turn at all.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Each of these comes out differently if two of the turns are applied the other way round.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down(), 1e-6f));
    // The x turn takes up to forward, then the y turn takes forward to right. With y first, up
    // would not move and the x turn would leave it at forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right(), 1e-6f));
    // The z turn takes right to up, which the y turn leaves alone. With y first the result would
    // be back.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up(), 1e-6f));
    // The z turn takes right to up, then the x turn takes up to forward. With x first the result
    // would stop at up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward(), 1e-6f));

    const Vector3 angles[] = {{10, 20, 30},     {-45, 120, 75},    {90, 30, 60}, {180, -90, 45},
                              {300, 725, -400}, {0.5f, -179, 179}, {-90, 0, 270}};
    for (const Vector3& e : angles) {
        // The rightmost factor acts first, so this product spells out z, then x, then y. The table
        // includes x at both poles and angles beyond a full turn.
        const Quaternion product = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                   Quaternion::AngleAxis(e.x, Vector3::right()) *
                                   Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), product, 1e-4f))
            << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")";
    }
}

// Many angle triples describe one rotation, so the read-back has to settle on one: x within 90
// degrees of level, each angle from 0 up to but not including 360.
TEST(Quaternion, EulerAnglesRoundTripIncludingGimbalLock) {
    struct Case {
        Vector3 in;
        bool checkAngles; // the canonical read-back is known
        Vector3 expected;
    };
    // Whole turns are dropped first: 725 reads as 5 and -400 as 320. Past the pole x becomes 180 -
    // x, so -100 gives 280 while y and z gain 180. At the pole the turns merge: for (90, 30, 40),
    // y - z is -10, read as 350. The rows without expected angles lie close to the pole, where a
    // tiny error shifts a lot between y and z, so they only have to rebuild the same rotation.
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}},
        {{10, 20, 30}, true, {10, 20, 30}},
        {{-10, -20, -30}, true, {350, 340, 330}},
        {{370, 725, -400}, true, {10, 5, 320}},
        {{45, 0, 0}, true, {45, 0, 0}},
        {{300, 200, 100}, true, {300, 200, 100}},
        {{0, 0, 359.5f}, true, {0, 0, 359.5f}},
        // Past the pole x is read back on the near side, y and z turned half way.
        {{120, 0, 0}, true, {60, 180, 180}},
        {{-100, 30, 10}, true, {280, 210, 190}},
        // At the pole only y - z (x = 90) or y + z (x = 270) is defined; z reads 0.
        {{90, 30, 0}, true, {90, 30, 0}},
        {{90, 30, 40}, true, {90, 350, 0}},
        {{-90, 10, 20}, true, {270, 30, 0}},
        {{270, 45, 0}, true, {270, 45, 0}},
        {{450, -30, 15}, true, {90, 315, 0}},
        {{89.999f, 10, 10}, false, {}},
        {{90.001f, -60, 120}, false, {}},
        {{89.9f, 250, -80}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Looking down gives 0 to 90 and looking up 270 to 360; nothing in between is canonical.
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
        // Holds for each row, even where the angles themselves are not predicted.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-3f));
        if (c.checkAngles) {
            EXPECT_TRUE(SameAngle(e.x, c.expected.x, 1e-3f));
            EXPECT_TRUE(SameAngle(e.y, c.expected.y, 1e-3f));
            EXPECT_TRUE(SameAngle(e.z, c.expected.z, 1e-3f));
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripOverRandomAndNearPoleRotations) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> any(-720.0f, 720.0f);
    std::uniform_real_distribution<float> nearPole(-0.01f, 0.01f);
    for (int i = 0; i < 4000; ++i) {
        const float pole = (i % 2 == 0) ? 90.0f : -90.0f;
        // The first 2000 draws take any x. The rest stay within 0.01 degrees of a pole,
        // alternating between 90 and -90, where y and z are hardest to separate.
        const Vector3 in(i < 2000 ? any(rng) : pole + nearPole(rng), any(rng), any(rng));
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        // Stops at the first bad draw, and the message carries the angles needed to repeat it
        // alone.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-3f))
            << "Euler(" << in.x << ", " << in.y << ", " << in.z << ") read back as (" << e.x << ", "
            << e.y << ", " << e.z << ")";
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360);
    }
    // Tiny negative angles must not read back as 360.
    const Vector3 e = Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f).eulerAngles();
    // Floats just below 360 are about 3e-5 apart, so -1e-6 + 360 rounds to exactly 360. Wrapping
    // by addition alone would break the upper limit.
    EXPECT_LT(e.x, 360.0f);
    EXPECT_LT(e.y, 360.0f);
    EXPECT_LT(e.z, 360.0f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUpright) {
    // Lengths vary on purpose, and the last direction is nearly straight down, where little is
    // left of world up to orient by.
    const Vector3 directions[] = {
        {1, 0, 0}, {0, 0, -3}, {1, 2, 3}, {-4, -1, 0.5f}, {0.2f, -5, 0.1f}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(::testing::Message()
                     << "forward (" << d.x << ", " << d.y << ", " << d.z << ")");
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-5f));
        // No roll: the object's right stays horizontal and its up leans towards world up.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vector3::up()).y, 0.0f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity(), 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()),
                             Quaternion::Euler(0, 90, 0), 1e-4f));

    // A custom up need be neither unit nor perpendicular.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3(1, 1, 0.5f));
    // Only the part of up that is perpendicular to forward counts: (1, 1, 0.5) loses its z and
    // leaves (1, 1, 0). Forward itself must not be bent to meet the given up.
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3(1, 1, 0).normalized(), 1e-5f));
    EXPECT_TRUE(Near(rolled * Vector3::forward(), Vector3::forward(), 1e-5f));

    // Degenerate input still gives a usable rotation.
    const Quaternion straightUp = Quaternion::LookRotation(Vector3(0, 2, 0));
    // Forward is parallel to the default up here, so the roll is arbitrary and only the forward
    // direction is checked.
    EXPECT_TRUE(Near(straightUp * Vector3::forward(), Vector3::up(), 1e-5f));
    EXPECT_TRUE(SameRotation(straightUp, straightUp.normalized(), 1e-4f));
    // No direction at all gives the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors are the hard rows: their cross product is zero, so an axis has to be picked
    // from the many perpendicular ones. The last row is almost opposite, where the cross product
    // is tiny but not zero. (0, 3, 0) to (0, 1, 0) needs no turn at all.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {-2, 0, 0}}, {{0, 3, 0}, {0, 1, 0}},     {{1, 1, 1}, {-1, -1, -1.0001f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to ("
                     << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f));
        float angle;
        Vector3 axis;
        q.normalized().ToAngleAxis(angle, axis);
        // A turn of 270 degrees one way is 90 the other way, so larger angles are folded back
        // before comparing.
        if (angle > 180.0f) angle = 360.0f - angle;
        // Reaching the target is not enough: a rotation with extra twist about it would also do
        // so, but with a larger angle.
        EXPECT_NEAR(angle, Vector3::Angle(c.from, c.to), 1e-3f);
    }
}

TEST(Quaternion, InterpolationStaysOnTheShortArc) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.2f), Quaternion::Euler(0, 18, 0), 1e-4f));
    // Slerp clamps its fraction, so 3 stops at b. SlerpUnclamped carries on: 2 gives twice the 90
    // degree turn.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b, 1e-4f));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-3f));
    // -b is the same rotation; both must take the 45 degree path, not the 315 degree one.
    const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-4f));
    // Lerp can be held to the same 45 degrees only because the halfway blend of two unit
    // quaternions lies midway on the arc; at other fractions it may differ from Slerp.
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a, 1e-4f));
    // Nearly equal rotations, where the sine of the arc vanishes.
    const Quaternion c = Quaternion::Euler(0, 1e-4f, 0);
    // The slerp weights divide by that sine, so this input needs another route to avoid dividing
    // zero by zero.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, 5e-5f, 0), 2e-5f));
}

TEST(Quaternion, AngleRotateTowardsAndInverse) {
    const Quaternion q = Quaternion::Euler(20, -70, 35);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f,
                1e-4f);
    // The negated quaternion is the same rotation, so the angle is 0, not 360.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-4f);
    // The cosine of half this angle rounds to 1 in float, so taking acos of a dot product would
    // give 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3(1, 2, 3))), 0.01f,
                1e-4f);
    // The shorter way round counts: 270 degrees one way is 90 the other.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f,
                1e-4f);

    const Quaternion target = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), target, 30);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0), 1e-4f));
    // A step longer than the 90 degrees left must land exactly on the target without passing it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), target, 200), target);

    const Vector3 v(0.3f, -2, 5);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-4f));
    // Product order: (a * b) * v == a * (b * v).
    const Quaternion r = Quaternion::Euler(-50, 10, 170);
    EXPECT_TRUE(Near((q * r) * v, q * (r * v), 1e-5f));

    // Scaling the four components leaves the rotation they stand for unchanged, so normalizing
    // must bring q back.
    const Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    EXPECT_TRUE(SameRotation(scaled.normalized(), q, 1e-4f));
    // A zero quaternion has no length to divide by and becomes the identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

TEST(Quaternion, ToAngleAxisRecoversAngleAxisAndMatchesSignedAngle) {
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized(), 1e-6f));
    // No turn has no particular axis, but callers still get one of unit length, along with an
    // angle of exactly 0.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_FLOAT_EQ(axis.magnitude(), 1.0f);

    // Vector3::SignedAngle and AngleAxis agree on which way is positive.
    const Vector3 axisUp = Vector3(0.2f, 1, -0.3f).normalized();
    // The vector must be perpendicular to the axis; one leaning towards it would sweep a smaller
    // angle than deg.
    const Vector3 flat = Vector3::ProjectOnPlane(Vector3(1, 0.4f, 0.7f), axisUp);
    // Staying inside -180 to 180 keeps the expected values in the range SignedAngle reports.
    for (float deg : {-170.0f, -45.0f, 30.0f, 120.0f})
        EXPECT_NEAR(Vector3::SignedAngle(flat, Quaternion::AngleAxis(deg, axisUp) * flat, axisUp),
                    deg, 1e-3f);
}

} // namespace
