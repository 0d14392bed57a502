#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::ui {

struct UiVertex {
    Vector2 position; // in the element's local space
    Vector2 uv;
    Color color = Color::white(); // multiplied with the graphic's colour when drawn
};

// Triangles a graphic draws, in runs that share a texture.
class UiMesh {
public:
    struct Part {
        std::shared_ptr<Texture2D> texture; // null draws untextured (white)
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        // The vertices carry their final colour (rich-text colours, icons): only the graphic's
        // alpha applies, not its colour.
        bool ownColor = false;
    };

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;

    void Clear();
    // Later triangles use `texture` (a new part unless the last one has the same settings).
    void SetTexture(const std::shared_ptr<Texture2D>& texture, bool ownColor = false);
    // An axis-aligned quad with its uv box.
    void AddQuad(const Rect& position, const Rect& uv, Color color = Color::white());
    // Four corners, bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiVertex corners[4]);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Covered area (sum of triangle areas), for layout checks.
    float Area() const;
    bool empty() const { return indices.empty(); }

private:
    void Grow(uint32_t indexCount);
};

} // namespace engine::ui
