/*
 * Checks matrix transforms, products, inverses, projections and decomposition. Expected values
 * come from Quaternion and Vector3 arithmetic, from the matrix methods themselves used another
 * way, or from numbers worked out by hand. One table of poses feeds the transform, inverse and
 * decomposition tests, so a new pose has to suit all three. Tolerances are absolute and grow where
 * several float operations are chained.
 */
#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // The index runs down the columns, so i % 4 is the row and i / 4 the column: element 13 is row
    // 1, column 3. Only the first element out of tolerance is reported.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "element " << i << " (row " << i % 4 << ", column " << i / 4
                   << "): " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// Angles are in degrees, in the x, y, z order that Quaternion::Euler takes.
struct Pose {
    Vector3 position, euler, scale;
};

// The rows cover the identity, uneven scale, x at 90 degrees, and angles outside 0 to 360 with a
// small scale. Scales stay positive because the decomposition test compares lossyScale() with them
// directly, and non-zero because the inverse test has to get its point back.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, -2, 3}, {30, 45, 60}, {2, 0.5f, 3}},
    {{-10, 4, 0.5f}, {90, 30, 0}, {1, 1, 1}},
    {{0, 7, -7}, {-20, 200, 10}, {0.1f, 4, 2}},
};

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslatesLikeTheQuaternion) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2, 3.5f, 0.25f}};
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(::testing::Message()
                     << "rotation (" << p.euler.x << ", " << p.euler.y << ", " << p.euler.z << ")");
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        for (const Vector3& v : points) {
            const Vector3 expected = p.position + q * Vector3::Scale(p.scale, v);
            // TRS leaves w at 1, so the variant that divides by w must agree with the 3x4 one.
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, 1e-5f));
            EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, 1e-5f));
            // A vector has no place, so the position must drop out while rotation and scale still
            // apply.
            EXPECT_TRUE(Near(m.MultiplyVector(v), q * Vector3::Scale(p.scale, v), 1e-5f));
        }
        // Products apply the right factor first, which puts the scale nearest the point and the
        // translation last.
        EXPECT_TRUE(NearMatrix(
            m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale),
            1e-5f));
        // Compared exactly: the translation must come back from the matrix without rounding.
        EXPECT_EQ(m.GetPosition(), p.position);
    }
}

// Element (row, column) lives at m[column * 4 + row], so a translation fills elements 12 to 14.
// Code that hands data() to something else depends on this layout.
TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    EXPECT_EQ(t.data()[12], 1.0f);
    EXPECT_EQ(t.data()[13], 2.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(3, 0), 0.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));

    Matrix4x4 m = Matrix4x4::identity();
    m(1, 2) = 5.0f;
    // Row 1, column 2 is element 9.
    EXPECT_EQ(m.m[2 * 4 + 1], 5.0f);
    m.SetColumn(0, Vector4(1, 2, 3, 4));
    // Column 0 and row 3 share element (3, 0). The row is written second, so its 9 replaces the 4
    // and column 0 reads back as 1, 2, 3, 9.
    m.SetRow(3, Vector4(9, 8, 7, 6));
    EXPECT_EQ(m.GetColumn(0), Vector4(1, 2, 3, 9));
    EXPECT_EQ(m.GetRow(3), Vector4(9, 8, 7, 6));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.transpose().GetColumn(i), m.GetRow(i));
    // A default matrix is zero, not identity, so it must be filled before it can transform
    // anything.
    EXPECT_EQ(Matrix4x4(), Matrix4x4::zero());
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 a =
        Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 2, 2));
    const Matrix4x4 b =
        Matrix4x4::TRS(Vector3(-4, 0, 1), Quaternion::Euler(0, 90, 0), Vector3(1, 3, 1));
    const Vector3 p(0.5f, -1, 2);
    EXPECT_TRUE(
        Near((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), 1e-4f));
    const Vector4 v(1, 2, 3, 1);
    // Both factors are affine and v.w is 1, so w stays 1 and comparing xyz is enough.
    EXPECT_TRUE(Near(((a * b) * v).xyz(), (a * (b * v)).xyz(), 1e-4f));
}

TEST(Matrix4x4, InverseUndoesGeneralMatrices) {
    // A fixed seed keeps the draws the same from run to run, so a reported draw number can be
    // found again.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    for (int i = 0; i < 50; ++i) {
        Matrix4x4 m;
        for (float& e : m.m)
            e = value(rng);
        // Keep away from nearly singular draws, where float input limits any inverse.
        if (std::fabs(m.determinant()) < 0.5f) continue;
        // Both orders are checked, as the inverse has to work from the left and from the right.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f)) << "draw " << i;
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-4f)) << "draw " << i;
    }
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        const Vector3 world = m.MultiplyPoint3x4(Vector3(1, 2, 3));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(world), Vector3(1, 2, 3), 1e-4f));
    }
    // A projection's bottom row is not 0, 0, 0, 1, so the way back needs the divide by w too. That
    // is why MultiplyPoint is used here and not MultiplyPoint3x4.
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 0.5f, 0.3f, 100);
    const Vector3 viewPoint(1, -2, 10);
    EXPECT_TRUE(
        Near(proj.inverse().MultiplyPoint(proj.MultiplyPoint(viewPoint)), viewPoint, 1e-3f));

    EXPECT_FLOAT_EQ(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f);
    // A matrix with no inverse gives the zero matrix, not infinities or NaN. Here the flattened y
    // axis makes the determinant 0.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveMapsNearToMinusOneAndFarToOneLookingAlongPlusZ) {
    const float fov = 60, aspect = 9.0f / 16.0f, zNear = 0.5f, zFar = 50;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zFar)).z, 1.0f, 1e-5f);
    // Starts below the near plane's -1 so that the first sample passes; after that each depth must
    // exceed the one before. Depth is not linear in z: with these planes z = 1 already lands near
    // 0.01, about half way through the range.
    float previous = -2.0f;
    for (float z : {0.6f, 1.0f, 5.0f, 20.0f, 49.0f}) {
        const float depth = p.MultiplyPoint(Vector3(0.1f, 0.1f, z)).z;
        EXPECT_GT(depth, previous) << "z " << z;
        EXPECT_LT(depth, 1.0f);
        previous = depth;
    }
    // The frustum edges: top at tan(fov / 2) * z, right at that times aspect; not mirrored.
    const float z = 10.0f;
    // With a 60 degree field of view, top is tan(30) * 10, about 5.77, and the right edge is 9/16
    // of that, about 3.25.
    const float top = std::tan(fov * 0.5f * engine::Mathf::Deg2Rad) * z;
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(top * aspect, top, z)),
                     Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, z)).z), 1e-5f));
    // Behind the camera clip w is negative, so the point is clipped.
    EXPECT_LT((p * Vector4(0, 0, -1, 1)).w, 0.0f);
    // A positive w in front of the camera means the divide keeps the signs of x and y.
    EXPECT_GT((p * Vector4(0, 0, 1, 1)).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    // Arguments run left, right, bottom, top, near, far. Depth is linear here, so the middle of
    // the box, (2, 1, 5.05), must land on the origin.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 6, -1, 3, 0.1f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-2, -1, 0.1f)), Vector3(-1, -1, -1), 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(6, 3, 10)), Vector3(1, 1, 1), 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(2, 1, 5.05f)), Vector3(0, 0, 0), 1e-5f));
}

TEST(Matrix4x4, RotationAndLossyScaleDecomposeTRS) {
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        EXPECT_TRUE(SameRotation(m.rotation(), q, 1e-3f));
        EXPECT_TRUE(Near(m.lossyScale(), p.scale, 1e-5f));
    }
    // Mirrors: whatever split is chosen, it must rebuild the same matrix.
    const Quaternion q = Quaternion::Euler(15, -40, 70);
    // An odd number of negative signs mirrors the space. Two of them, as in the last entry, equal
    // a half turn about z, so the original signs cannot be recovered from the matrix.
    const Vector3 mirrors[] = {{-2, 3, 4}, {2, -3, 4}, {2, 3, -4}, {-1, -1, -1}, {-1, -1, 1}};
    for (const Vector3& s : mirrors) {
        SCOPED_TRACE(::testing::Message() << "scale (" << s.x << ", " << s.y << ", " << s.z << ")");
        const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), q, s);
        const Vector3 scale = m.lossyScale();
        // Only the size of the volume is fixed, 24 for the first three rows; signs may move
        // between axes or into the rotation.
        EXPECT_NEAR(std::fabs(scale.x * scale.y * scale.z), std::fabs(s.x * s.y * s.z), 1e-4f);
        // Rotation and scale must be used as a pair, since the signs in one depend on the choice
        // made in the other.
        EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(m.GetPosition(), m.rotation(), scale), m, 1e-5f));
    }
    // A flattened axis still gives the rotation of the other two.
    const Matrix4x4 flat = Matrix4x4::TRS(Vector3::zero(), q, Vector3(1, 1, 0));
    // Scale z = 0 wipes out the third column, so forward has to be worked out from the first two.
    // A rotation never mirrors, which leaves just one answer.
    EXPECT_TRUE(SameRotation(flat.rotation(), q, 1e-3f));
}

} // namespace
