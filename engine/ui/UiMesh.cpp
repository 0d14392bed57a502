/*
 * Collects triangles in shared vertex and index lists and splits the indices into consecutive
 * parts, one per run of equal texture settings. SetTexture opens a part, and the Add calls append
 * geometry and lengthen the last part through Grow.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine::ui {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
}

void UiMesh::SetTexture(const std::shared_ptr<Texture2D>& texture, bool ownColor) {
    if (!parts.empty() && parts.back().texture == texture && parts.back().ownColor == ownColor)
        return;
    // A part without indices is retargeted, so two texture changes in a row leave no empty part
    // behind.
    if (!parts.empty() && parts.back().indexCount == 0) {
        parts.back().texture = texture;
        parts.back().ownColor = ownColor;
        return;
    }
    parts.push_back(Part{texture, uint32_t(indices.size()), 0, ownColor});
}

void UiMesh::Grow(uint32_t indexCount) {
    // Geometry added before any SetTexture call gets an untextured part.
    if (parts.empty()) parts.push_back(Part{nullptr, uint32_t(indices.size()), 0, false});
    parts.back().indexCount += indexCount;
}

void UiMesh::AddQuad(const Rect& p, const Rect& uv, Color color) {
    const UiVertex corners[4] = {
        {Vector2(p.xMin(), p.yMin()), Vector2(uv.xMin(), uv.yMin()), color},
        {Vector2(p.xMin(), p.yMax()), Vector2(uv.xMin(), uv.yMax()), color},
        {Vector2(p.xMax(), p.yMax()), Vector2(uv.xMax(), uv.yMax()), color},
        {Vector2(p.xMax(), p.yMin()), Vector2(uv.xMax(), uv.yMin()), color},
    };
    AddQuad(corners);
}

void UiMesh::AddQuad(const UiVertex corners[4]) {
    // Taken before the push: with 8 vertices stored, the quad's indices are 8, 9, 10, 10, 11, 8.
    const uint32_t base = uint32_t(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back(corners[i]);
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
        indices.push_back(base + i);
    Grow(6);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const uint32_t base = uint32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (uint32_t i = 0; i < 3; ++i)
        indices.push_back(base + i);
    Grow(3);
}

// Overlaps count twice and winding does not matter; a 2 by 3 quad gives 3 + 3 = 6.
float UiMesh::Area() const {
    double area = 0.0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[indices[i]].position;
        const Vector2 b = vertices[indices[i + 1]].position;
        const Vector2 c = vertices[indices[i + 2]].position;
        area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return float(area);
}

} // namespace engine::ui
