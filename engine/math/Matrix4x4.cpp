/*
 * Builds transform and projection matrices, inverts them, and splits a transform back into
 * rotation and scale. Inversion and the determinant share one cofactor computation, done in double
 * and narrowed to float at the end. TRS writes scaled rotation axes into the first three columns
 * and the position into the fourth; rotation() and lossyScale() read those columns back and must
 * agree on which axis carries a mirror.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

namespace {

// The 16 cofactors (adjugate, already transposed) of a column-major matrix, in double.
void Adjugate(const float* s, double* inv) {
    // Widening before multiplying matters: each cofactor sums six triple products that can nearly
    // cancel, and float would lose the small remainder.
    const double m[16] = {s[0], s[1], s[2],  s[3],  s[4],  s[5],  s[6],  s[7],
                          s[8], s[9], s[10], s[11], s[12], s[13], s[14], s[15]};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

// Multiplies the first column of the source by the first row of its adjugate, which is the
// top-left element of their product and equals the determinant. Adjugate must therefore have
// filled inv first.
double Determinant(const float* s, const double* inv) {
    return double(s[0]) * inv[0] + double(s[1]) * inv[4] + double(s[2]) * inv[8] +
           double(s[3]) * inv[12];
}

// Scalar triple product, the signed volume spanned by the three columns. It is negative when they
// form a mirrored basis.
double Det3(Vector3 a, Vector3 b, Vector3 c) {
    return Vector3::Dot(a, Vector3::Cross(b, c));
}

} // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    // Expands the quaternion into a rotation matrix using doubled products; this form expects q to
    // have unit length. For 90 degrees about z, z and w are about 0.7071, so zz and wz are both 1
    // and the first column becomes (0, 1, 0): x turns into y.
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    // Each scale factor multiplies a whole column, which applies the scale before the rotation.
    // Entries 3, 7 and 11 are left at the zeros of a fresh matrix, giving the bottom row 0, 0, 0,
    // 1.
    r.m[0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - (xx + zz)) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 r = identity();
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    // Starts from all zeros, so the corner element has to be set as well, or points would lose
    // their w.
    Matrix4x4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Dividing by 360 rather than 180 converts to radians and halves the angle in one step. A 90
    // degree field of view gives 1 / tan(45 degrees) = 1.
    const double f = 1.0 / std::tan(double(fovYDeg) * 3.14159265358979323846 / 360.0);
    const double depth = double(zFar) - zNear;
    Matrix4x4 r;
    r(0, 0) = float(f / aspect);
    r(1, 1) = float(f);
    // clip.w = view z (positive in front); clip.z / clip.w runs from -1 at zNear to 1 at zFar.
    r(2, 2) = float((double(zFar) + zNear) / depth);
    // With zNear 1 and zFar 3 the two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1.
    r(2, 3) = float(-2.0 * zFar * zNear / depth);
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0. With left 0 and right
    // 800, x is multiplied by 0.0025 and moved by -1, so 800 lands on 1. The bottom row keeps w at
    // 1, so depth does not shrink anything.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    Adjugate(m, inv);
    const double det = Determinant(m, inv);
    // The test is for exactly zero, so a nearly singular matrix still gets an inverse, possibly
    // with very large elements. The finite check also catches NaN inputs.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = float(inv[i] / det);
    return r;
}

float Matrix4x4::determinant() const {
    double inv[16];
    Adjugate(m, inv);
    return float(Determinant(m, inv));
}

Quaternion Matrix4x4::rotation() const {
    // Built from the y and z columns only, so a mirror always ends up on x, as in lossyScale().
    const Vector3 c0 = GetColumn(0).xyz();
    Vector3 c1 = GetColumn(1).xyz();
    Vector3 c2 = GetColumn(2).xyz();
    // A flattened axis (scale 0) is rebuilt from the other two.
    if (c2.sqrMagnitude() == 0.0f) c2 = Vector3::Cross(c0, c1);
    // Runs after the z repair because it reads c2. The operand order follows x cross y = z and z
    // cross x = y, so a rebuilt axis keeps the basis unmirrored.
    if (c1.sqrMagnitude() == 0.0f) c1 = Vector3::Cross(c2, c0);
    return Quaternion::LookRotation(c2, c1);
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 c0 = GetColumn(0).xyz();
    const Vector3 c1 = GetColumn(1).xyz();
    const Vector3 c2 = GetColumn(2).xyz();
    const float sx = c0.magnitude();
    // Lengths lose the sign, so a negative volume is charged to x whichever axis was flipped.
    // Scale (2, 3, -4) has volume -24 and comes back as (-2, 3, 4), with rotation() supplying the
    // matching turn.
    return Vector3(Det3(c0, c1, c2) < 0.0 ? -sx : sx, c1.magnitude(), c2.magnitude());
}

} // namespace engine
