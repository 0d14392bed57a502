/*
 * Fills each placement's whole cell, padding included, by visiting every target pixel and copying
 * the nearest pixel of the sprite.
 */
#include "AtlasComposer.h"

#include <algorithm>
#include <cstring>

namespace atlas {

RgbaImage AtlasComposer::Compose(const AtlasPacker::Layout& layout,
                                 const std::vector<RgbaImage>& images, int padding) {
    RgbaImage atlas(layout.width, layout.height);
    for (const AtlasPacker::Placement& place : layout.placements) {
        const RgbaImage& sprite = images[place.item];
        for (int dy = -padding; dy < place.height + padding; ++dy) {
            // With padding 2 and a height of 16, dy runs from -2 to 17: -2 and -1 read row 0, 16
            // and 17 read row 15.
            const int sy = std::clamp(dy, 0, sprite.height - 1);
            for (int dx = -padding; dx < place.width + padding; ++dx) {
                const int sx = std::clamp(dx, 0, sprite.width - 1);
                std::memcpy(atlas.At(place.x + dx, place.y + dy), sprite.At(sx, sy), 4);
            }
        }
    }
    return atlas;
}

} // namespace atlas
