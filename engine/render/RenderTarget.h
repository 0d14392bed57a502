#pragma once

#include <cstdint>

namespace engine {

class Image;

// An offscreen framebuffer: an RGBA8 colour texture with a depth-stencil buffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes, when the size or the GL context changed) the buffers. False without
    // a context or when the driver refuses the framebuffer.
    bool Ensure(int width, int height);
    void Release();
    bool valid() const;

    // Binds for drawing and reading and sets the viewport to the whole target.
    void Bind() const;
    // Binds the window's framebuffer again.
    static void BindDefault();

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    uint32_t colorTexture() const { return m_Color; }
    uint32_t framebuffer() const { return m_Framebuffer; }

    // The colour pixels, rows top to bottom.
    Image ReadPixels() const;

private:
    uint32_t m_Generation = 0;
    uint32_t m_Framebuffer = 0;
    uint32_t m_Color = 0;
    uint32_t m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine
