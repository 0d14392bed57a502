/*
 * Describes flat pictures cut from a texture and derives their uv rectangle, world size and local
 * box from the public fields at each call. Create supplies defaults for an empty rectangle or a
 * scale that is not positive, and Grid calls it for each cell of a sheet.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0.0f || rect.height <= 0.0f)) {
        rect = Rect(0, 0, float(texture->width()), float(texture->height()));
    }
    // The name is read before the next line moves the texture away.
    sprite->name = texture ? texture->name : std::string();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> Sprite::Grid(std::shared_ptr<Texture2D> texture, int columns,
                                                  int rows, float pixelsPerUnit) {
    std::vector<std::shared_ptr<Sprite>> out;
    if (!texture || columns <= 0 || rows <= 0) return out;
    const float w = float(texture->width()) / float(columns);
    const float h = float(texture->height()) / float(rows);
    for (int r = 0; r < rows; ++r) {
        // On a 64x64 sheet of 4 columns and 2 rows, cell 5 is row 1, column 1: its rectangle
        // starts at (16, 0) and measures 16x32.
        for (int c = 0; c < columns; ++c) {
            // Row 0 is the top of the picture, which is the highest y in texture pixels.
            auto s = Create(texture, Rect(float(c) * w, float(rows - 1 - r) * h, w, h),
                            Vector2(0.5f, 0.5f), pixelsPerUnit);
            s->name = texture->name + "_" + std::to_string(r * columns + c);
            out.push_back(std::move(s));
        }
    }
    return out;
}

Rect Sprite::uvRect() const {
    // Without a texture there is no size to divide by.
    if (!texture) return Rect(0, 0, 1, 1);
    const float w = float(texture->width()), h = float(texture->height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

Vector2 Sprite::size() const {
    return Vector2(rect.width, rect.height) / pixelsPerUnit;
}

Bounds Sprite::bounds() const {
    const Vector2 s = size();
    // A 2x1 sprite with a centred pivot spans (-1, -0.5) to (1, 0.5).
    const Vector3 lo(-pivot.x * s.x, -pivot.y * s.y, 0.0f);
    Bounds b;
    b.SetMinMax(lo, lo + Vector3(s.x, s.y, 0.0f));
    return b;
}

} // namespace engine
