#pragma once

#include "AtlasPacker.h"
#include "RgbaImage.h"

#include <vector>

namespace atlas {

// Copies sprites into their places of a layout. Each sprite's padding repeats its edge pixels
// outwards (corners take the corner pixel), so bilinear filtering and the first mip levels at
// a sprite's edge see the sprite's own colours rather than a neighbour or a transparent gap.
class AtlasComposer {
public:
    // `images[i]` is the picture of item i given to AtlasPacker::Pack; every placement's size
    // must match its picture. Pixels outside every padded cell stay transparent.
    static RgbaImage Compose(const AtlasPacker::Layout& layout,
                             const std::vector<RgbaImage>& images, int padding);
};

} // namespace atlas
