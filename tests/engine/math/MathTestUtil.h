/*
 * Shared helpers for the math tests. The PrintTo overloads sit in namespace engine because
 * GoogleTest finds them by argument-dependent lookup, so they must stay beside the types they
 * print. The checks in mathtest return an AssertionResult, for use inside EXPECT_TRUE, where a
 * failure explains itself with the values and the distance.
 */
#pragma once

#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {

// Readable failure output for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine

namespace mathtest {

// The tolerance bounds the length of the difference, not each component: 0.1 off on all three axes
// counts as about 0.173.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance) {
    const float d = (actual - expected).magnitude();
    // A NaN distance is not <= anything, so it ends in the failure below.
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << "), off by " << d;
}

inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected,
                                       float tolerance) {
    const float d = (actual - expected).magnitude();
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << "), expected (" << expected.x << ", "
           << expected.y << "), off by " << d;
}

// Same rotation (q and -q included), within about toleranceDeg degrees. Compared through the
// rotated axes rather than Quaternion::Angle so that the checks do not lean on the code under
// test; a non-unit quaternion fails.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual,
                                               engine::Quaternion expected, float toleranceDeg) {
    // Only actual is measured; expected has to be a unit quaternion already.
    const float norm = std::sqrt(engine::Quaternion::Dot(actual, actual));
    if (std::fabs(norm - 1.0f) > 1e-4f)
        return ::testing::AssertionFailure() << "quaternion is not unit length: " << norm;
    // The largest move of the three axes counts, since an axis lying along the difference does not
    // move at all. A difference about (1, 1, 1) moves each axis by only about 0.82 of the full
    // chord, hence a tolerance that is approximate. The cap at 1 keeps rounding near a half turn
    // within the domain of asin.
    float worst = 0.0f;
    for (engine::Vector3 axis :
         {engine::Vector3::right(), engine::Vector3::up(), engine::Vector3::forward()})
        worst = std::fmax(worst, ((actual * axis) - (expected * axis)).magnitude());
    // The chord between two unit vectors is 2 sin(angle / 2).
    const float worstDeg = 2.0f * std::asin(std::fmin(1.0f, worst * 0.5f)) * engine::Mathf::Rad2Deg;
    if (worstDeg <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << worstDeg << " degrees: (" << actual.x << ", " << actual.y
           << ", " << actual.z << ", " << actual.w << ") vs (" << expected.x << ", " << expected.y
           << ", " << expected.z << ", " << expected.w << ")";
}

// Equal as angles, modulo 360.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float toleranceDeg) {
    // 359 and -1 are 0 apart, 350 and 10 are 20 apart. This does lean on DeltaAngle.
    const float d = std::fabs(engine::Mathf::DeltaAngle(actual, expected));
    if (d <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is " << d << " degrees away from " << expected;
}

} // namespace mathtest
