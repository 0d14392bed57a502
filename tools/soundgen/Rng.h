#pragma once

#include <cstdint>

namespace soundgen {

// xorshift64*: the same stream on every platform and standard library, which the standard
// distributions do not promise; the generated files must be identical from build to build.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_State(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}

    uint64_t Next() {
        m_State ^= m_State >> 12;
        m_State ^= m_State << 25;
        m_State ^= m_State >> 27;
        return m_State * 2685821657736338717ull;
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform in [-1, 1): white noise.
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t m_State;
};

} // namespace soundgen
