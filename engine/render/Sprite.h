#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Bounds.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A rectangle of a texture drawn as a flat picture. `rect` is in texture pixels from the
// bottom-left corner; `pivot` is the point of the rectangle (0..1 on each axis) that sits at the
// object's origin; pixelsPerUnit sets the size in the world.
class Sprite {
public:
    // The whole texture when `rect` is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                          Vector2 pivot = Vector2(0.5f, 0.5f),
                                          float pixelsPerUnit = 100.0f);
    // A sheet of columns x rows equal cells, numbered row by row from the top-left cell (the
    // order icons are laid out and `<sprite=N>` counts them).
    static std::vector<std::shared_ptr<Sprite>>
    Grid(std::shared_ptr<Texture2D> texture, int columns, int rows, float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot = Vector2(0.5f, 0.5f);
    float pixelsPerUnit = 100.0f;

    // The rectangle in uv space.
    Rect uvRect() const;
    // Width and height in world units.
    Vector2 size() const;
    // Local box of the drawn quad (flat, z = 0), the pivot at the origin.
    Bounds bounds() const;
};

} // namespace engine
