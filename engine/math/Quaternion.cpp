#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Float quaternions carry about 1e-7 of rounding; the conversions below work in double so that
// they add none of their own.
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

struct Rotation3 {
    double m[3][3]; // m[row][col]
};

Rotation3 ToMatrix(const Quaternion& q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n > 0.0) {
        x /= n;
        y /= n;
        z /= n;
        w /= n;
    } else {
        w = 1.0;
    }
    Rotation3 r;
    r.m[0][0] = 1.0 - 2.0 * (y * y + z * z);
    r.m[0][1] = 2.0 * (x * y - w * z);
    r.m[0][2] = 2.0 * (x * z + w * y);
    r.m[1][0] = 2.0 * (x * y + w * z);
    r.m[1][1] = 1.0 - 2.0 * (x * x + z * z);
    r.m[1][2] = 2.0 * (y * z - w * x);
    r.m[2][0] = 2.0 * (x * z - w * y);
    r.m[2][1] = 2.0 * (y * z + w * x);
    r.m[2][2] = 1.0 - 2.0 * (x * x + y * y);
    return r;
}

// Orthonormal columns (right, up, forward) to a quaternion, branching on the largest diagonal
// term so that no division by a small number occurs.
Quaternion FromBasis(const double r[3], const double u[3], const double f[3]) {
    const double m00 = r[0], m10 = r[1], m20 = r[2];
    const double m01 = u[0], m11 = u[1], m21 = u[2];
    const double m02 = f[0], m12 = f[1], m22 = f[2];
    double x, y, z, w;
    const double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    return Quaternion(float(x / n), float(y / n), float(z / n), float(w / n));
}

float WrapDegrees(double radians) {
    double deg = std::fmod(radians * kRad2Deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    float out = float(deg);
    // A tiny negative angle wraps to just under 360, which rounds to 360 in float; -0 reads
    // as 0 too.
    if (out >= 360.0f || out == 0.0f) out = 0.0f;
    return out;
}

double Length3(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void Cross3(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // (y about up) * (x about right) * (z about forward), multiplied out.
    return Quaternion(float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
                      float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz));
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry(b) Rx(a) Rz(c). Column 2 is (sin b cos a, -sin a, cos b cos a), so b comes from
    // its x and z; undoing Ry(b) leaves Rx(a) Rz(c), from which a and c are read exactly even
    // when cos a is small. Only at the pole itself, where b is noise, is c fixed to 0 instead.
    const Rotation3 r = ToMatrix(*this);
    const auto& m = r.m;
    const double cosA = std::hypot(m[0][2], m[2][2]);
    // Below this the float input cannot tell the pole from its neighbourhood.
    constexpr double kPole = 1e-6;
    double b, c;
    if (cosA > kPole) {
        b = std::atan2(m[0][2], m[2][2]);
        const double sb = std::sin(b), cb = std::cos(b);
        c = std::atan2(-(cb * m[0][1] - sb * m[2][1]), cb * m[0][0] - sb * m[2][0]);
    } else {
        // With c = 0 column 0 is (cos b, 0, -sin b).
        b = std::atan2(-m[2][0], m[0][0]);
        c = 0.0;
    }
    const double sb = std::sin(b), cb = std::cos(b);
    const double a = std::atan2(-m[1][2], sb * m[0][2] + cb * m[2][2]);
    return Vector3(WrapDegrees(a), WrapDegrees(b), WrapDegrees(c));
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const double len =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (len < 1e-30) return identity();
    const double half = deg * kDeg2Rad * 0.5;
    const double s = std::sin(half) / len;
    return Quaternion(float(axis.x * s), float(axis.y * s), float(axis.z * s),
                      float(std::cos(half)));
}

void Quaternion::ToAngleAxis(float& deg, Vector3& axis) const {
    const double vx = x, vy = y, vz = z;
    const double len = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (len < 1e-30) {
        deg = 0.0f;
        axis = Vector3::right();
        return;
    }
    deg = float(2.0 * std::atan2(len, double(w)) * kRad2Deg);
    axis = Vector3(float(vx / len), float(vy / len), float(vz / len));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    double f[3] = {forward.x, forward.y, forward.z};
    const double fl = Length3(f);
    if (fl < 1e-30) return identity();
    for (double& v : f)
        v /= fl;
    const double upv[3] = {up.x, up.y, up.z};
    double r[3];
    Cross3(upv, f, r);
    const double rl = Length3(r);
    // Relative test: an up within ~1e-6 rad of forward defines no side direction.
    if (rl < 1e-6 * Length3(upv) || rl < 1e-30) return FromToRotation(Vector3::forward(), forward);
    for (double& v : r)
        v /= rl;
    double u[3];
    Cross3(f, r, u);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    double a[3] = {from.x, from.y, from.z};
    double b[3] = {to.x, to.y, to.z};
    const double al = Length3(a), bl = Length3(b);
    if (al < 1e-30 || bl < 1e-30) return identity();
    for (int i = 0; i < 3; ++i) {
        a[i] /= al;
        b[i] /= bl;
    }
    const double d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    if (d < -1.0 + 1e-12) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        const double right[3] = {1.0, 0.0, 0.0}, up[3] = {0.0, 1.0, 0.0};
        double axis[3];
        Cross3(std::fabs(a[0]) < 0.9 ? right : up, a, axis);
        const double l = Length3(axis);
        return Quaternion(float(axis[0] / l), float(axis[1] / l), float(axis[2] / l), 0.0f);
    }
    // The half-way quaternion (cross, 1 + dot) normalised: exact near identity too.
    double c[3];
    Cross3(a, b, c);
    const double w = 1.0 + d;
    const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + w * w);
    return Quaternion(float(c[0] / n), float(c[1] / n), float(c[2] / n), float(w / n));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double d = ax * bx + ay * by + az * bz + aw * bw;
    if (d < 0.0) {
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
        d = -d;
    }
    const double la = std::sqrt(ax * ax + ay * ay + az * az + aw * aw);
    const double lb = std::sqrt(bx * bx + by * by + bz * bz + bw * bw);
    if (la < 1e-30 || lb < 1e-30) return identity();
    d = std::min(1.0, d / (la * lb));
    double wa, wb;
    const double theta = std::acos(d);
    const double s = std::sin(theta);
    if (s < 1e-9) {
        wa = 1.0 - t;
        wb = t;
    } else {
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wa /= la;
    wb /= lb;
    const double x = wa * ax + wb * bx, y = wa * ay + wb * by, z = wa * az + wb * bz,
                 w = wa * aw + wb * bw;
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-30) return identity();
    return Quaternion(float(x / n), float(y / n), float(z / n), float(w / n));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t, u = t * sign;
    return Normalize(
        Quaternion(s * a.x + u * b.x, s * a.y + u * b.y, s * a.z + u * b.z, s * a.w + u * b.w));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // conj(a) * b, whose vector length and |w| give the half angle without acos's loss near 0.
    const double ax = -a.x, ay = -a.y, az = -a.z, aw = a.w;
    const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    const double x = aw * bx + ax * bw + ay * bz - az * by;
    const double y = aw * by + ay * bw + az * bx - ax * bz;
    const double z = aw * bz + az * bw + ax * by - ay * bx;
    const double w = aw * bw - ax * bx - ay * by - az * bz;
    return float(2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * kRad2Deg);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    return Quaternion(-q.x / n, -q.y / n, -q.z / n, q.w / n);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const double n =
        std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (n < 1e-30 || !std::isfinite(n)) return identity();
    return Quaternion(float(q.x / n), float(q.y / n), float(q.z / n), float(q.w / n));
}

} // namespace engine
