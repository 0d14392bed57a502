/*
 * Advances one shared four-word state and derives integers, floats, points and rotations from it.
 * The order and number of draws therefore decide all later results.
 */
#include "engine/core/Random.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

void Random::InitState(int32_t seed) {
    uint32_t s = static_cast<uint32_t>(seed);
    // Each further word is the previous one times a constant plus 1, modulo 2^32. Seed 0 gives 0,
    // 1, 1812433254 and so on, which avoids the all-zero state that xorshift can never leave.
    s_State.s0 = s;
    s_State.s1 = s_State.s0 * 1812433253u + 1u;
    s_State.s2 = s_State.s1 * 1812433253u + 1u;
    s_State.s3 = s_State.s2 * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
    uint32_t t = s_State.s0 ^ (s_State.s0 << 11);
    s_State.s0 = s_State.s1;
    s_State.s1 = s_State.s2;
    s_State.s2 = s_State.s3;
    s_State.s3 = s_State.s3 ^ (s_State.s3 >> 19) ^ t ^ (t >> 8);
    return s_State.s3;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span may not fit an int32_t. Range(3, 7) has span 4, so a
    // draw of 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() {
    // Keeps 23 bits; the divisor is 2^23 - 1, so all ones give exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = p.magnitude();
        // A point almost at the centre is drawn again, as its length is too small to divide by.
        if (m > 1e-4f) return p / m;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake's method).
    float u1 = value(), u2 = value(), u3 = value();
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
    return Quaternion(a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3));
}

} // namespace engine
