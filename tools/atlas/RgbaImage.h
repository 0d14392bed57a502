#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlas {

// Four bytes per pixel, rows from the top, as PNG files store them.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4, 0) {}

    uint8_t* At(int x, int y) {
        return pixels.data() + (std::size_t(y) * std::size_t(width) + x) * 4;
    }
    const uint8_t* At(int x, int y) const {
        return pixels.data() + (std::size_t(y) * std::size_t(width) + x) * 4;
    }
};

} // namespace atlas
