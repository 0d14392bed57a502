#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Texture2D;

// One sub-mesh to draw with one material at one place.
struct DrawCommand {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::identity();
    Bounds worldBounds;
    int layer = 0;
    // Transparent draws of a queue go by sorting order first (higher on top), then back to
    // front.
    int sortingOrder = 0;
    // Replaces the material's "_MainTex" for this draw only (a sprite's picture, a glyph
    // atlas) so that renderers can share one material.
    Texture2D* mainTexture = nullptr;
};

// What a frame draws, collected before sorting. Pointers are only kept for the frame: fill it,
// render it, clear it. Its storage is reused from frame to frame.
class DrawList {
public:
    // World bounds from the mesh's bounds moved by the matrix.
    DrawCommand& Add(Mesh& mesh, int subMesh, Material& material, const Matrix4x4& localToWorld,
                     int layer = 0);
    DrawCommand& Add(Mesh& mesh, int subMesh, Material& material, const Matrix4x4& localToWorld,
                     const Bounds& worldBounds, int layer = 0);
    void Add(const DrawCommand& command) { m_Commands.push_back(command); }
    void Clear() { m_Commands.clear(); }
    size_t size() const { return m_Commands.size(); }
    bool empty() const { return m_Commands.empty(); }
    const std::vector<DrawCommand>& commands() const { return m_Commands; }

private:
    std::vector<DrawCommand> m_Commands;
};

} // namespace engine
