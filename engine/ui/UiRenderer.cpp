/*
 * Flattens the canvas trees into one vertex and index buffer and draws it in texture batches.
 * Render collects visible graphics with their inherited opacity and clip, has each build its mesh,
 * then Append bakes position, clip and colour into the vertices. One static State keeps the
 * shader, the GL objects and the scratch lists between frames. Prepare recreates what a relinked
 * shader or a new GL context has invalidated, and leaves the program in use for the uniforms
 * Render sets.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::ui {

namespace {

// Positions arrive in screen pixels and become -1 to 1 clip space: x = 270 on a 1080 wide screen
// gives 270 / 1080 * 2 - 1 = -0.5. The clip box is flat because every vertex of a graphic carries
// the same one.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec4 a_Clip;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform vec2 u_Screen;
out vec2 v_UV;
out vec4 v_Color;
out vec2 v_Position;
flat out vec4 v_Clip;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Position = a_Position;
    v_Clip = a_Clip;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Clipping compares screen positions, so it needs full precision.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_UV;
in vec4 v_Color;
in vec2 v_Position;
flat in vec4 v_Clip;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    if (v_Position.x < v_Clip.x || v_Position.y < v_Clip.y ||
        v_Position.x > v_Clip.z || v_Position.y > v_Clip.w)
        discard;
    o_Color = texture(u_Texture, v_UV) * v_Color;
}
)";

// Prepare describes this layout to GL by offset, component count and type, so a changed field
// needs its attribute call changed too.
struct GpuVertex {
    float x, y;
    float clip[4]; // xMin, yMin, xMax, yMax in screen pixels
    float u, v;
    uint8_t rgba[4];
};

// A run of indices drawn with one texture. The pointer does not own the texture; the mesh part or
// the shared white texture does.
struct Batch {
    Texture2D* texture;
    uint32_t firstIndex;
    uint32_t indexCount;
};

struct Item {
    Graphic* graphic;
    float alpha;
    Rect clip;
};

// The GL names are valid only in the context recorded in generation, and the uniform locations
// only for the link recorded in linked.
struct State {
    std::shared_ptr<Shader> shader;
    int screenLocation = -1;
    int textureLocation = -1;
    uint64_t linked = 0;
    uint32_t generation = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<Item> items;
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    UiRenderer::Stats stats;
};

State& TheState() {
    static State state;
    return state;
}

const Rect kNoClip = Rect::MinMaxRect(-1e9f, -1e9f, 1e9f, 1e9f);

// Boxes that do not meet give an empty box, not a negative one: x ranges 0 to 10 and 20 to 30 give
// 20 to 20, and Collect then skips graphics of zero width.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps products above 1 from
// wrapping around.
uint8_t Byte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Drawing order: a node, then its children in order. Group opacity multiplies down the tree;
// masks intersect.
void Collect(RectTransform& rt, float alpha, Rect clip, std::vector<Item>& out) {
    // An inactive node hides its whole subtree.
    if (!rt.gameObject().activeInHierarchy()) return;
    if (CanvasGroup* g = rt.canvasGroup())
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    if (RectMask2D* m = rt.rectMask()) clip = Intersect(clip, m->clipRect());
    // Only this node's graphic is skipped at zero alpha; the walk goes on, since a group below may
    // ignore its parents and be visible again. The mask was applied above, so it also clips the
    // graphic on its own node.
    if (Graphic* g = rt.graphic(); g && alpha > 0.0f && clip.width > 0.0f && clip.height > 0.0f)
        out.push_back({g, alpha, clip});
    // Alpha and clip are passed by value, so siblings do not affect each other. A child that is
    // not a RectTransform ends the walk for its branch.
    for (Transform* child : rt.children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) Collect(*c, alpha, clip, out);
}

bool Prepare(State& s) {
    if (!s.shader) {
        s.shader = Shader::Create("Hidden/UI", kVertex, kFragment);
        if (!s.shader) return false;
    }
    if (!s.shader->Use()) return false;
    // A relink can move uniforms, so their locations are read again whenever the serial changes.
    if (s.linked != s.shader->linkSerial()) {
        s.linked = s.shader->linkSerial();
        s.screenLocation = s.shader->UniformLocation("u_Screen");
        s.textureLocation = s.shader->UniformLocation("u_Texture");
    }
    if (!GlContext::Owns(s.generation)) {
        // Buffers of an older context died with it.
        s.generation = GlContext::Current();
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
        glGenBuffers(1, &s.ibo);
        // The vertex array must be bound first: it records the index buffer, the enabled
        // attributes and the vertex buffer each of them reads.
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
        const GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, x));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, clip));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, u));
        glEnableVertexAttribArray(3);
        // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              (void*)offsetof(GpuVertex, rgba));
        glBindVertexArray(0);
    }
    return true;
}

void Append(State& s, const Item& item) {
    Graphic& g = *item.graphic;
    const UiMesh& mesh = g.mesh();
    if (mesh.empty()) return;
    const std::vector<Vector2>& world = g.worldPositions();
    const Color tint = g.tint();
    const Color base = g.color * tint * Color(1, 1, 1, item.alpha);
    // For parts with their own colour: the tint still applies in full, but of the graphic's colour
    // only the alpha. Alphas of 0.5 for the graphic, 1 for the tint and 0.5 for the item give
    // 0.25.
    const Color alphaOnly = Color(tint.r, tint.g, tint.b, g.color.a * tint.a * item.alpha);
    // Mesh indices start at 0 for each graphic; adding this offset makes them point into the
    // shared list.
    const uint32_t first = uint32_t(s.vertices.size());
    // Colours are left at zero here, because the multiplier depends on the part that uses the
    // vertex. The loop over the parts fills them in.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        GpuVertex v{};
        v.x = world[i].x;
        v.y = world[i].y;
        v.clip[0] = item.clip.xMin();
        v.clip[1] = item.clip.yMin();
        v.clip[2] = item.clip.xMax();
        v.clip[3] = item.clip.yMax();
        v.u = mesh.vertices[i].uv.x;
        v.v = mesh.vertices[i].uv.y;
        s.vertices.push_back(v);
    }
    for (const UiMesh::Part& part : mesh.parts) {
        if (part.indexCount == 0) continue;
        const Color multiply = part.ownColor ? alphaOnly : base;
        Texture2D* texture = part.texture ? part.texture.get() : Texture2D::White().get();
        const uint32_t start = uint32_t(s.indices.size());
        for (uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
            const uint32_t index = mesh.indices[k];
            const Color c = mesh.vertices[index].color * multiply;
            GpuVertex& v = s.vertices[first + index];
            v.rgba[0] = Byte(c.r);
            v.rgba[1] = Byte(c.g);
            v.rgba[2] = Byte(c.b);
            v.rgba[3] = Byte(c.a);
            s.indices.push_back(first + index);
        }
        // Only the last batch may grow: joining an earlier one would change the drawing order. Its
        // indices end where this part's begin, so a longer count is enough.
        if (!s.batches.empty() && s.batches.back().texture == texture)
            s.batches.back().indexCount += part.indexCount;
        else
            s.batches.push_back({texture, start, part.indexCount});
    }
    ++s.stats.graphics;
}

} // namespace

const UiRenderer::Stats& UiRenderer::stats() {
    return TheState().stats;
}

void UiRenderer::Render(int width, int height) {
    State& s = TheState();
    // Reset before the early returns, so a frame that draws nothing reports zeros.
    s.stats = Stats();
    if (!GlContext::IsAlive() || width <= 0 || height <= 0) return;
    Canvas::ForceUpdateCanvases();

    s.items.clear();
    for (Canvas* canvas : Canvas::RootCanvasesInOrder())
        if (RectTransform* rt = canvas->rectTransform()) Collect(*rt, 1.0f, kNoClip, s.items);
    if (s.items.empty()) return;
    // The program first: its compile at the first drawing gives the pool time to finish opening
    // the fonts the texts below need (Font::OpenDefaultsAhead).
    const bool ready = Prepare(s);
    // Texts lay out first: new glyphs may grow a font atlas, which moves the uvs of texts
    // laid out earlier; the second pass below sees every atlas at its final size.
    for (Item& item : s.items)
        item.graphic->mesh();

    s.vertices.clear();
    s.indices.clear();
    s.batches.clear();
    for (const Item& item : s.items)
        Append(s, item);
    // A failed shader stops the frame only here, after the meshes have been built.
    if (s.indices.empty() || !ready) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Positions are in Screen pixels while the viewport uses the framebuffer size, so the UI still
    // fills the target when the two differ. The minimum of 1 avoids a division by zero.
    glUniform2f(s.screenLocation, float(std::max(Screen::width, 1)),
                float(std::max(Screen::height, 1)));
    glUniform1i(s.textureLocation, 0);

    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(GpuVertex)),
                 s.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.indices.size() * sizeof(uint32_t)),
                 s.indices.data(), GL_STREAM_DRAW);
    for (const Batch& b : s.batches) {
        b.texture->Bind(0);
        // With a bound index buffer the last argument is a byte offset: first index 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(b.firstIndex) * sizeof(uint32_t)));
        ++s.stats.drawCalls;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask too, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    s.stats.vertices = uint32_t(s.vertices.size());
    GlContext::CheckError("UiRenderer::Render");
}

} // namespace engine::ui
