/*
 * Lets a frame's scene be drawn into an offscreen target and then put on the output by one
 * full-screen draw. Begin picks the settings and binds the target, the caller draws the scene, and
 * End samples the target's colour. m_Active links the two: it is set only when Begin returns true,
 * and without it End does nothing.
 */
#include "engine/render/PostProcess.h"

#include "engine/platform/GlContext.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

namespace engine {

bool PostProcess::Begin(int width, int height, const PostProcessSettings* frame) {
    m_Active = false;
    // A copy, so End uses the values Begin saw even if the settings change while the scene is
    // drawn.
    m_Frame = frame ? *frame : settings;
    if (!m_Frame.enabled || !GlContext::IsAlive()) return false;
    if (!m_Shader) m_Shader = Shader::Find("Hidden/PostProcess");
    if (!m_Shader || !m_Shader->Compile()) return false;
    if (!m_Target.Ensure(width, height)) return false;
    m_Target.Bind();
    m_Active = true;
    return true;
}

void PostProcess::End(uint32_t outputFramebuffer, int width, int height) {
    if (!m_Active) return;
    m_Active = false;
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
    glViewport(0, 0, width, height);
    // The triangle has to replace the output's pixels, so scene state that could reject or mix it
    // is switched off; only the depth test is switched on again below.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (!GlContext::Owns(m_VaoGeneration)) {
        // The triangle is made in the vertex shader, but GL ES still wants a bound array.
        glGenVertexArrays(1, &m_Vao);
        m_VaoGeneration = GlContext::Current();
    }
    m_Shader->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Target.colorTexture());
    const Shader::Uniform* tex = m_Shader->FindUniform("_MainTex");
    if (tex) glUniform1i(tex->location, 0);
    glUniform2f(m_Shader->UniformLocation("u_TexelSize"), 1.0f / float(width),
                1.0f / float(height));
    glUniform1f(m_Shader->UniformLocation("_Desaturation"), m_Frame.desaturation);
    glUniform1f(m_Shader->UniformLocation("_Vignette"), m_Frame.vignette);
    glUniform1f(m_Shader->UniformLocation("_Blur"), m_Frame.blur);
    glBindVertexArray(m_Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    GlContext::CheckError("PostProcess::End");
}

} // namespace engine
