#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/FrameLights.h"
#include "engine/render/PostProcess.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Bounds;
class DrawList;
struct DrawCommand;
class Material;
class RenderTarget;
class Shader;

// Counters of the last frame (since BeginFrame).
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t triangles = 0;
    uint32_t visible = 0;         // commands that passed culling
    uint32_t culled = 0;          // commands outside the view or its layers
    uint32_t culledChunks = 0;    // chunks of split meshes left out (docs: Mesh::SplitForCulling)
    uint32_t materialChanges = 0; // material values uploaded
    uint32_t shaderChanges = 0;
};

// Draws lists of meshes for cameras: culls each command against the view volume and the
// camera's layers, draws opaque queues front to back and transparent ones back to front, and
// keeps GL state changes to those the next draw needs.
//
// A frame: BeginFrame (chooses the framebuffer; offscreen when post-processing is on), one
// Render per camera, EndFrame (applies the post-process pass).
class RenderPipeline {
public:
    RenderPipeline() = default;
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // `output` null draws to the window's framebuffer, else into that target. `post` replaces
    // PostProcess::settings for this frame.
    void BeginFrame(int width, int height, RenderTarget* output = nullptr,
                    const PostProcessSettings* post = nullptr);
    void Render(const CameraView& camera, const DrawList& list, const FrameLights& lights);
    void EndFrame();

    const RenderStats& stats() const { return m_Stats; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }

private:
    struct Visible {
        int queue = 0;
        int order = 0; // sorting order (transparent queues only)
        int band = 0;  // opaque only: distance band, nearest first
        uint32_t shader = 0;
        uint64_t material = 0;
        float key = 0.0f; // camera depth, negated for back-to-front queues
        uint32_t index = 0;
        // A run of chunks of a split mesh (indexCount 0: the whole sub-mesh).
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    struct StateCache {
        int blend = -1;
        int cull = -1;
        int frontFaceCw = -1;
        int depthWrite = -1;
        uint32_t program = 0;
        uint64_t materialId = 0;
        uint64_t materialVersion = 0;
        bool textureOverridden = false; // the last draw replaced the material's _MainTex
        int pointLights[FrameLights::kMaxPointLightsPerDraw] = {-1, -1, -1, -1};
        int pointLightCount = -1;
    };
    int m_Chosen[FrameLights::kMaxPointLightsPerDraw] = {};
    struct ShaderFrame {
        uint32_t shaderId = 0;
        uint64_t serial = 0;
    };

    void SetFrameUniforms(Shader& shader, const CameraView& camera, const FrameLights& lights);
    // The nearest point lights whose range reaches `bounds`, nearest first, into
    // m_Chosen; returns how many.
    int ChoosePointLights(const FrameLights& lights, const Bounds& bounds);
    void SetPointLights(Shader& shader, const FrameLights& lights, int count, bool force);
    void ApplyMaterialState(const Material& material);
    void AddVisible(const DrawCommand& command, uint32_t index, const Bounds& bounds,
                    const CameraView& camera, uint32_t firstIndex, uint32_t indexCount);

    int m_Width = 0;
    int m_Height = 0;
    uint32_t m_OutputFramebuffer = 0;
    RenderStats m_Stats;
    PostProcess m_PostProcess;
    StateCache m_State;
    std::vector<Visible> m_Visible;
    std::vector<ShaderFrame> m_ShaderFrames;
    uint64_t m_PassSerial = 0;
    Matrix4x4 m_ViewProjection;
};

} // namespace engine
