#pragma once

#include <cstdint>

namespace engine {

// How a material's colour meets what is already drawn.
enum class BlendMode : int32_t {
    Opaque = 0,   // replaces, writes depth
    Alpha = 1,    // src * a + dst * (1 - a), no depth write
    Additive = 2, // src * a + dst, no depth write
};

enum class CullMode : int32_t { Back = 0, Front = 1, Off = 2 };

// Draw order buckets; lower draws first. Queues above Transparent - 500 sort back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    static constexpr bool IsTransparent(int queue) { return queue > 2500; }
};

} // namespace engine
