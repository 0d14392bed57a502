#pragma once

#include "engine/render/RenderTarget.h"

#include <memory>

namespace engine {

class Shader;

// The values a post-process volume sets for the full-screen pass.
struct PostProcessSettings {
    bool enabled = false;
    float desaturation = 0.0f; // 0 keeps colours, 1 is grey
    float vignette = 0.0f;     // 0..1 darkening toward the corners
    float blur = 0.0f;         // blur radius in pixels
};

// Draws the scene into an offscreen target, then onto the output through one full-screen
// pass with the settings above. When the pass is off the scene draws straight to the output.
class PostProcess {
public:
    static inline PostProcessSettings settings;

    // Starts a frame of width x height with `frame` (the static settings when null). True when
    // it is going to the offscreen target (the pass is on); false: draw directly to the output.
    bool Begin(int width, int height, const PostProcessSettings* frame = nullptr);
    // Resolves the offscreen picture onto the framebuffer `outputFramebuffer` (0: the window).
    void End(uint32_t outputFramebuffer, int width, int height);
    bool active() const { return m_Active; }

private:
    PostProcessSettings m_Frame;
    RenderTarget m_Target;
    std::shared_ptr<Shader> m_Shader;
    uint32_t m_Vao = 0;
    uint32_t m_VaoGeneration = 0;
    bool m_Active = false;
};

} // namespace engine
