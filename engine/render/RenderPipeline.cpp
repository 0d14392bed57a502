/*
 * Draws a frame as a series of camera passes over a list of draw commands, between BeginFrame and
 * EndFrame. Each pass sets and clears its viewport, culls commands and mesh chunks against the
 * camera's frustum, sorts what is left and issues the GL calls. The cached state in m_State lets a
 * draw skip GL calls whose values are already current, so code that changes such state must update
 * the cache as well. Frame uniforms are sent once per shader and pass, tracked by a pass serial
 * number.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/platform/GlContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Inverse transpose of the upper 3x3 (column-major out[c * 3 + r]); returns its determinant
// sign so the caller can flip the winding of mirrored objects.
float NormalMatrix(const Matrix4x4& m, float out[9]) {
    // Reads row r, column c from column-major storage, where a column's four values lie together.
    auto a = [&](int r, int c) { return m.m[c * 4 + r]; };
    float cof[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
            // Cyclic indices give the signed cofactor directly.
            cof[r][c] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
        }
    }
    // The determinant is expanded along the first row, reusing its cofactors.
    const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    // Cofactors divided by the determinant give the inverse transpose. Scale (2, 1, 1) has
    // cofactors (1, 2, 2) and determinant 2, giving (0.5, 1, 1). A flattened object has a
    // determinant near 0, so its cofactors stay undivided rather than becoming infinite.
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 1.0f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            out[c * 3 + r] = cof[r][c] * inv;
    }
    return det;
}

} // namespace

// Must come before the frame's Render calls, which turn viewport fractions into pixels with the
// size stored here. Sizes below 1 are raised to 1.
void RenderPipeline::BeginFrame(int width, int height, RenderTarget* output,
                                const PostProcessSettings* post) {
    // Counters are reset before the context check, so a frame without a live context reports none
    // of the previous frame's numbers.
    m_Stats = {};
    m_Width = std::max(1, width);
    m_Height = std::max(1, height);
    m_OutputFramebuffer = output ? output->framebuffer() : 0;
    // Discards what the last frame recorded about GL state, since other code may have changed it
    // in between.
    m_State = {};
    if (!GlContext::IsAlive()) return;
    // The output is bound here when post-processing does not take the frame; EndFrame later passes
    // the same framebuffer to its End.
    if (!m_PostProcess.Begin(m_Width, m_Height, post)) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_OutputFramebuffer);
    }
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a later draw at exactly the same depth pass, so a surface can be drawn again
    // over itself.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
}

void RenderPipeline::EndFrame() {
    if (!GlContext::IsAlive()) return;
    m_PostProcess.End(m_OutputFramebuffer, m_Width, m_Height);
    // Unbinding the vertex array keeps later index buffer binds from altering the last mesh's
    // array, since that binding is part of it.
    glBindVertexArray(0);
    GlContext::CheckError("RenderPipeline frame");
}

// glUniform calls write to the program in use, so the caller must have bound this shader. Render
// must also have computed m_ViewProjection. A negative location means there is nothing to set.
void RenderPipeline::SetFrameUniforms(Shader& shader, const CameraView& camera,
                                      const FrameLights& lights) {
    const Shader::Builtins& b = shader.builtins();
    if (b.viewProj >= 0) glUniformMatrix4fv(b.viewProj, 1, GL_FALSE, m_ViewProjection.m);
    if (b.view >= 0) glUniformMatrix4fv(b.view, 1, GL_FALSE, camera.view.m);
    if (b.cameraPos >= 0) {
        glUniform3f(b.cameraPos, camera.position.x, camera.position.y, camera.position.z);
    }
    const Color ambient = RenderSettings::ambientLight;
    if (b.ambient >= 0) glUniform3f(b.ambient, ambient.r, ambient.g, ambient.b);
    if (b.lightDir >= 0) {
        const Vector3 d = lights.direction.normalized();
        glUniform3f(b.lightDir, d.x, d.y, d.z);
    }
    if (b.lightColor >= 0) {
        // Without a directional light the colour is sent as black, because the program may still
        // hold a colour from an earlier pass.
        const Color c = lights.hasDirectional ? lights.color * lights.intensity : Color(0, 0, 0, 0);
        glUniform3f(b.lightColor, c.r, c.g, c.b);
    }
    if (b.fogColor >= 0) {
        const Color f = RenderSettings::fogColor;
        glUniform3f(b.fogColor, f.r, f.g, f.b);
    }
    if (b.fogParams >= 0) {
        // Sends the end distance, one over the fog's depth and an on/off flag. Start 10 and end 60
        // give (60, 0.02, 1). The 1e-4 floor prevents division by zero when the distances are
        // equal.
        const float span = RenderSettings::fogEndDistance - RenderSettings::fogStartDistance;
        glUniform3f(b.fogParams, RenderSettings::fogEndDistance, 1.0f / std::max(span, 1e-4f),
                    RenderSettings::fog ? 1.0f : 0.0f);
    }
}

// Leaves the nearest lights that reach the bounds in m_Chosen, nearest first, by insertion into a
// short sorted list. With two slots, squared distances 9, 1 and 4 end as 1 and 4. SetPointLights
// reads m_Chosen, so it must run before the next call here.
int RenderPipeline::ChoosePointLights(const FrameLights& lights, const Bounds& bounds) {
    constexpr int kMax = FrameLights::kMaxPointLightsPerDraw;
    int* chosen = m_Chosen;
    float distance[kMax];
    int count = 0;
    for (int i = 0; i < int(lights.points.size()); ++i) {
        const FrameLights::Point& p = lights.points[size_t(i)];
        const float d = bounds.SqrDistance(p.position);
        // Both sides are squared, which avoids a root. A light whose range just touches the bounds
        // still counts.
        if (d > p.range * p.range) continue;
        int at = count < kMax ? count : kMax;
        // The strict comparison keeps lights at equal distance in list order, so ties do not
        // flicker.
        while (at > 0 && distance[at - 1] > d)
            --at;
        if (at >= kMax) continue;
        // Shifting starts at the last slot at most, so with a full list the farthest light drops
        // off and nothing is written past the end.
        for (int k = std::min(count, kMax - 1); k > at; --k) {
            chosen[k] = chosen[k - 1];
            distance[k] = distance[k - 1];
        }
        chosen[at] = i;
        distance[at] = d;
        count = std::min(count + 1, kMax);
    }
    return count;
}

void RenderPipeline::SetPointLights(Shader& shader, const FrameLights& lights, int count,
                                    bool force) {
    const Shader::Builtins& b = shader.builtins();
    if (b.pointLightCount < 0) return;
    constexpr int kMax = FrameLights::kMaxPointLightsPerDraw;
    const int* chosen = m_Chosen;
    // Light indices are compared, not light contents, which works because the list is fixed during
    // a pass. The caller forces a send after a program change, as each program has its own
    // uniforms.
    bool same = !force && count == m_State.pointLightCount;
    for (int k = 0; same && k < count; ++k)
        same = chosen[k] == m_State.pointLights[k];
    if (same) return;
    // Whole arrays are sent, so unused slots are zeroed instead of keeping lights from an earlier
    // draw.
    float pos[4 * kMax] = {};
    float col[4 * kMax] = {};
    for (int k = 0; k < count; ++k) {
        const FrameLights::Point& p = lights.points[size_t(chosen[k])];
        pos[k * 4 + 0] = p.position.x;
        pos[k * 4 + 1] = p.position.y;
        pos[k * 4 + 2] = p.position.z;
        // The range travels in the fourth component, and intensity is multiplied into the colour
        // below, so the shader needs no further arrays.
        pos[k * 4 + 3] = p.range;
        col[k * 4 + 0] = p.color.r * p.intensity;
        col[k * 4 + 1] = p.color.g * p.intensity;
        col[k * 4 + 2] = p.color.b * p.intensity;
        col[k * 4 + 3] = 1.0f;
        m_State.pointLights[k] = chosen[k];
    }
    if (b.pointLightPos >= 0) glUniform4fv(b.pointLightPos, kMax, pos);
    if (b.pointLightColor >= 0) glUniform4fv(b.pointLightColor, kMax, col);
    glUniform1i(b.pointLightCount, count);
    m_State.pointLightCount = count;
}

void RenderPipeline::ApplyMaterialState(const Material& material) {
    const int blend = int(material.blendMode());
    if (blend != m_State.blend) {
        if (blend == int(BlendMode::Opaque)) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Destination alpha stays 1 so screenshots of blended pixels come out opaque.
            if (blend == int(BlendMode::Alpha)) {
                // With destination alpha 1 and source alpha 0.4, the result is 0.4 + 1 * 0.6 = 1.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
        }
        m_State.blend = blend;
    }
    // Blended materials test depth without writing it, so they do not hide blended surfaces drawn
    // later behind them. The blend mode decides this, not the render queue.
    const int depthWrite = blend == int(BlendMode::Opaque) ? 1 : 0;
    if (depthWrite != m_State.depthWrite) {
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        m_State.depthWrite = depthWrite;
    }
    const int cull = int(material.cullMode());
    if (cull != m_State.cull) {
        if (cull == int(CullMode::Off)) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == int(CullMode::Back) ? GL_BACK : GL_FRONT);
        }
        m_State.cull = cull;
    }
}

// Queues one draw with its sort keys. An index count of 0 stands for the whole submesh; otherwise
// the range is one run of chunks, with bounds covering just that run.
void RenderPipeline::AddVisible(const DrawCommand& c, uint32_t index, const Bounds& bounds,
                                const CameraView& camera, uint32_t firstIndex,
                                uint32_t indexCount) {
    Visible v;
    v.index = index;
    v.firstIndex = firstIndex;
    v.indexCount = indexCount;
    v.queue = c.material->renderQueue();
    // Depth is measured along the view direction, not as distance from the camera, and is negative
    // for a centre behind it.
    const float depth = Vector3::Dot(bounds.center - camera.position, camera.forward);
    const bool transparent = RenderQueue::IsTransparent(v.queue);
    // Keys sort ascending, so negating makes transparent draws go far to near: depths 8 and 3
    // become -8 and -3.
    v.key = transparent ? -depth : depth;
    v.order = transparent ? c.sortingOrder : 0;
    // Depth up to 1 is band 0; depth 3 gives 1 + int(3.17) = 4, while 4 and 5 both give 5.
    // Transparent draws leave these fields at their defaults, so grouping cannot disturb their
    // back-to-front order.
    if (!transparent) {
        // Opaque draws go front to back by bands of distance (each band 1.4 times as deep
        // as the one before); inside a band they group by shader and material, which
        // saves most state changes and keeps most of the early depth rejection.
        v.band = depth > 1.0f ? 1 + int(std::log2(depth) * 2.0f) : 0;
        v.shader = c.material->shader() ? c.material->shader()->id() : 0;
        v.material = c.material->id();
    }
    m_Visible.push_back(v);
}

void RenderPipeline::Render(const CameraView& camera, const DrawList& list,
                            const FrameLights& lights) {
    if (!GlContext::IsAlive()) return;
    // A new serial makes each shader's recorded frame uniforms stale without touching the records.
    ++m_PassSerial;

    const int vx = int(std::lround(std::clamp(camera.viewport.x, 0.0f, 1.0f) * float(m_Width)));
    const int vy = int(std::lround(std::clamp(camera.viewport.y, 0.0f, 1.0f) * float(m_Height)));
    // Both edges are rounded and then subtracted, so neighbouring viewports meet without a gap. At
    // width 101, halves split at 51 and get 51 and 50 pixels.
    const int vw = std::max(
        0, int(std::lround(std::clamp(camera.viewport.xMax(), 0.0f, 1.0f) * float(m_Width))) - vx);
    const int vh = std::max(
        0, int(std::lround(std::clamp(camera.viewport.yMax(), 0.0f, 1.0f) * float(m_Height))) - vy);
    if (vw == 0 || vh == 0) return;
    glViewport(vx, vy, vw, vh);

    GLbitfield clear = 0;
    // Skybox is cleared to the background colour just like SolidColor. Flags matching neither
    // branch clear nothing, so this camera draws over the earlier picture.
    if (camera.clearFlags == CameraClearFlags::SolidColor ||
        camera.clearFlags == CameraClearFlags::Skybox) {
        const Color bg = camera.background;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (clear) {
        // Clears ignore the viewport; the scissor keeps them inside this camera's rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        // glClear obeys the depth mask, so with writes off the depth buffer would keep its old
        // contents. The cache is updated to match.
        glDepthMask(GL_TRUE);
        m_State.depthWrite = 1;
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }

    m_ViewProjection = camera.projection * camera.view;
    const Frustum frustum(m_ViewProjection);

    m_Visible.clear();
    const std::vector<DrawCommand>& commands = list.commands();
    for (uint32_t i = 0; i < uint32_t(commands.size()); ++i) {
        const DrawCommand& c = commands[i];
        if (!c.mesh || !c.material) continue;
        // The layer is range-checked before the shift, as shifting by 32 or more is undefined.
        // Layer 3 needs bit 3, value 8, in the mask.
        const bool layerShown = c.layer >= 0 && c.layer < 32 && (camera.cullingMask >> c.layer) & 1;
        if (!layerShown || !frustum.Intersects(c.worldBounds)) {
            m_Stats.culled++;
            continue;
        }
        const std::vector<DrawChunk>& chunks = c.mesh->Chunks(c.subMesh);
        if (chunks.empty()) {
            AddVisible(c, i, c.worldBounds, camera, 0, 0);
            m_Stats.visible++;
            continue;
        }
        // Chunks next to each other in the list that are all in view are drawn as one run.
        const size_t visibleBefore = m_Visible.size();
        uint32_t runFirst = 0, runCount = 0;
        Bounds runBounds;
        // With chunks of 300 indices and the third out of view, four chunks become runs (0, 600)
        // and (900, 300). Counts are simply added, so neighbouring chunks must be contiguous in
        // the index buffer.
        for (const DrawChunk& chunk : chunks) {
            const Bounds world = chunk.bounds.Transformed(c.localToWorld);
            if (!frustum.Intersects(world)) {
                m_Stats.culledChunks++;
                if (runCount > 0) AddVisible(c, i, runBounds, camera, runFirst, runCount);
                runCount = 0;
                continue;
            }
            if (runCount == 0) {
                runFirst = chunk.firstIndex;
                runBounds = world;
            } else {
                runBounds.Encapsulate(world);
            }
            runCount += chunk.indexCount;
        }
        // A run reaching the last chunk has no culled chunk after it to close it, so it is queued
        // here.
        if (runCount > 0) AddVisible(c, i, runBounds, camera, runFirst, runCount);
        if (m_Visible.size() > visibleBefore) {
            m_Stats.visible++;
        } else {
            m_Stats.culled++;
        }
    }
    // std::sort does not keep equal elements in order, so command index and first index settle
    // ties and equal draws cannot swap places between frames.
    std::sort(m_Visible.begin(), m_Visible.end(), [](const Visible& a, const Visible& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.band != b.band) return a.band < b.band;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.material != b.material) return a.material < b.material;
        if (a.key != b.key) return a.key < b.key;
        if (a.index != b.index) return a.index < b.index;
        return a.firstIndex < b.firstIndex;
    });

    // Frame uniforms are per program: set them the first time each shader is used this pass.
    m_State.program = 0;
    // With no program recorded, the pass's first draw counts as a shader change, which resends its
    // material and point lights even if the last pass ended with the same ones.
    m_State.materialId = 0;
    glFrontFace(GL_CW);
    m_State.frontFaceCw = 1;
    for (const Visible& v : m_Visible) {
        const DrawCommand& c = commands[v.index];
        Material& material = *c.material;
        Shader* base = material.shader().get();
        if (!base) continue;
        // The variant holds only what this draw uses: its texture, flat faces, point lights.
        uint32_t keywords = material.keywordMask();
        if (c.mainTexture) keywords |= base->mainTextureKeyword();
        // Lights are chosen for the whole command's bounds, so separate runs of one mesh are lit
        // by the same set.
        const int pointLights =
            lights.points.empty() ? 0 : ChoosePointLights(lights, c.worldBounds);
        if (pointLights > 0) keywords |= base->pointLightsKeyword();
        Shader* shader = keywords ? &base->Variant(keywords) : base;
        // Compile and upload are tried before any GL state is switched for this draw, so a failure
        // skips it and leaves the cache correct.
        if (!shader->Compile()) continue;
        if (!c.mesh->Upload()) continue;
        bool shaderChanged = false;
        if (shader->program() != m_State.program) {
            glUseProgram(shader->program());
            m_State.program = shader->program();
            m_Stats.shaderChanges++;
            shaderChanged = true;
            auto it =
                std::find_if(m_ShaderFrames.begin(), m_ShaderFrames.end(),
                             [&](const ShaderFrame& f) { return f.shaderId == shader->id(); });
            if (it == m_ShaderFrames.end()) {
                m_ShaderFrames.push_back({shader->id(), 0});
                it = m_ShaderFrames.end() - 1;
            }
            // Uniform values stay with their program, so returning to a shader later in the pass
            // needs no second send.
            if (it->serial != m_PassSerial) {
                SetFrameUniforms(*shader, camera, lights);
                it->serial = m_PassSerial;
            }
        }
        // The version catches a material edited since it was applied. A draw with its own texture,
        // and the draw after it, reapply the material because the override replaced its texture
        // binding.
        if (shaderChanged || material.id() != m_State.materialId ||
            material.version() != m_State.materialVersion || c.mainTexture ||
            m_State.textureOverridden) {
            ApplyMaterialState(material);
            material.Apply(*shader);
            m_State.materialId = material.id();
            m_State.materialVersion = material.version();
            m_Stats.materialChanges++;
        }
        // Cleared after the test above has used it, then set again if this draw overrides the
        // texture too.
        m_State.textureOverridden = false;
        if (c.mainTexture && shader->builtins().mainTexUnit >= 0) {
            c.mainTexture->Bind(shader->builtins().mainTexUnit);
            m_State.textureOverridden = true;
        }
        const Shader::Builtins& b = shader->builtins();
        if (b.model >= 0) glUniformMatrix4fv(b.model, 1, GL_FALSE, c.localToWorld.m);
        float normal[9];
        const float det = NormalMatrix(c.localToWorld, normal);
        if (b.normalMatrix >= 0) glUniformMatrix3fv(b.normalMatrix, 1, GL_FALSE, normal);
        // A mirroring matrix turns clockwise faces counter-clockwise on screen.
        const int cw = det >= 0.0f ? 1 : 0;
        if (cw != m_State.frontFaceCw) {
            glFrontFace(cw ? GL_CW : GL_CCW);
            m_State.frontFaceCw = cw;
        }
        SetPointLights(*shader, lights, pointLights, shaderChanged);
        // A count above 0 draws one run of chunks; 0 draws the whole submesh. Calls that report no
        // triangles are left out of the statistics.
        const uint32_t triangles =
            v.indexCount > 0 ? c.mesh->DrawSubMeshRange(c.subMesh, v.firstIndex, v.indexCount)
                             : c.mesh->DrawSubMesh(c.subMesh);
        if (triangles > 0) {
            m_Stats.drawCalls++;
            m_Stats.triangles += triangles;
        }
    }
    // A transparent last draw leaves depth writes off; they are restored so that later clears
    // affect the depth buffer.
    glDepthMask(GL_TRUE);
    m_State.depthWrite = 1;
}

} // namespace engine
