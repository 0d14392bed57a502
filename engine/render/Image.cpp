/*
 * Stores, flips and resamples RGBA8 pixels held in one tightly packed array, four bytes to a
 * pixel.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Negative sizes become 0, which makes an empty image.
Image::Image(int width, int height)
    : m_Width(std::max(0, width)), m_Height(std::max(0, height)),
      m_Pixels(size_t(m_Width) * size_t(m_Height) * 4, 0) {}

Image::Pixel Image::At(int x, int y) const {
    // Outside the picture reads as transparent black; Set ignores such writes.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    const uint8_t* p = &m_Pixels[(size_t(y) * m_Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    uint8_t* d = &m_Pixels[(size_t(y) * m_Width + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = p.a;
}

void Image::FlipVertically() {
    const size_t stride = size_t(m_Width) * 4;
    std::vector<uint8_t> row(stride);
    // Half the rows are enough, as each step swaps a pair; the middle row of an odd height stays
    // put.
    for (int y = 0; y < m_Height / 2; ++y) {
        uint8_t* a = &m_Pixels[size_t(y) * stride];
        uint8_t* b = &m_Pixels[size_t(m_Height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

Image Image::Resized(int width, int height) const {
    Image out(width, height);
    // When only the source is empty, the result has the size asked for and is fully transparent.
    if (out.empty() || empty()) return out;
    if (width == m_Width && height == m_Height) return *this;
    const float sx = float(m_Width) / float(width);
    const float sy = float(m_Height) / float(height);
    for (int y = 0; y < height; ++y) {
        // Maps pixel centres onto pixel centres: going from 4 rows to 2, row 0 samples at 0.5 and
        // row 1 at 2.5. Going from 2 to 4, row 0 would sample at -0.25, which the clamp brings
        // back to the edge row.
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, float(m_Height - 1));
        const int y0 = int(fy);
        // On the last row both samples are the same row, so nothing is read past the end.
        const int y1 = std::min(y0 + 1, m_Height - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, float(m_Width - 1));
            const int x0 = int(fx);
            const int x1 = std::min(x0 + 1, m_Width - 1);
            const float tx = fx - float(x0);
            uint8_t* d = &out.m_Pixels[(size_t(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return float(m_Pixels[(size_t(py) * m_Width + px) * 4 + c]);
                };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                d[c] = uint8_t(std::lround(std::clamp(top + (bottom - top) * ty, 0.0f, 255.0f)));
            }
        }
    }
    return out;
}

} // namespace engine
