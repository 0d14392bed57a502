#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 picture in memory with rows stored top to bottom, the order PNG files use.
class Image {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    Image() = default;
    Image(int width, int height); // transparent black

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    bool empty() const { return m_Width <= 0 || m_Height <= 0; }

    // Row 0 is the top row.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
    // Screen convention: row 0 is the bottom row.
    Pixel AtScreen(int x, int y) const { return At(x, m_Height - 1 - y); }

    uint8_t* data() { return m_Pixels.data(); }
    const uint8_t* data() const { return m_Pixels.data(); }
    size_t byteSize() const { return m_Pixels.size(); }

    // Swaps rows top for bottom (GL reads bottom-up).
    void FlipVertically();
    // A bilinear resample to exactly width x height.
    Image Resized(int width, int height) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

} // namespace engine
