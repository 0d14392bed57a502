#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The one global random generator (xorshift128). Seeded, it gives the same sequence on every
// machine, which the deterministic headless runs rely on.
class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
    };

    static void InitState(int32_t seed);
    static State GetState() { return s_State; }
    static void SetState(const State& state) { s_State = state; }

    // Integers: min inclusive, max exclusive (min when max <= min).
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Floats: both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends inclusive.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static uint32_t NextUInt();

private:
    static inline State s_State{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
};

} // namespace engine
