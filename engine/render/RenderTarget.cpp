/*
 * Owns the GL texture, renderbuffer and framebuffer of an offscreen target, tied to the context
 * generation they were made in. Ensure builds them when the size or context changes, and Bind and
 * ReadPixels do nothing useful until it has succeeded. Release returns the object to its empty
 * state, and the destructor, a rebuild and a failed build go through it too.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Image.h"

#include <GLES3/gl3.h>

namespace engine {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // GL names mean nothing outside their context: after a context loss the numbers are only
    // forgotten, since deleting them could hit new objects that reuse them.
    if (GlContext::Owns(m_Generation)) {
        if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
        if (m_Color) glDeleteTextures(1, &m_Color);
        if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    }
    m_Framebuffer = m_Color = m_Depth = 0;
    m_Width = m_Height = 0;
    m_Generation = 0;
}

bool RenderTarget::valid() const {
    return m_Framebuffer && GlContext::Owns(m_Generation);
}

bool RenderTarget::Ensure(int width, int height) {
    if (!GlContext::IsAlive() || width <= 0 || height <= 0) return false;
    if (valid() && width == m_Width && height == m_Height) return true;
    Release();
    m_Generation = GlContext::Current();
    m_Width = width;
    m_Height = height;
    glGenTextures(1, &m_Color);
    glBindTexture(GL_TEXTURE_2D, m_Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_Depth);
    // The check applies to the bound framebuffer, so it comes before the unbind. A rebuild leaves
    // framebuffer 0 bound, and drawing into the target still needs Bind.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTarget ", width, "x", height, ": framebuffer incomplete (0x", std::hex,
                   status, std::dec, ")");
        Release();
        return false;
    }
    return true;
}

void RenderTarget::Bind() const {
    if (!valid()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Width, m_Height);
}

void RenderTarget::BindDefault() {
    if (GlContext::IsAlive()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::ReadPixels() const {
    if (!valid()) return {};
    Image image(m_Width, m_Height);
    GLint previous = 0;
    // Only the read binding changes here, and it is put back afterwards, so a frame being drawn
    // keeps its target.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    // GL returns the bottom row first.
    image.FlipVertically();
    return image;
}

} // namespace engine
