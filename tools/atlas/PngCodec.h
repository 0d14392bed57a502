#pragma once

#include "RgbaImage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace atlas {

// PNG files in and out, through stb.
class PngCodec {
public:
    // The picture in `file` as RGBA. nullopt with `error` naming the file when it cannot be read,
    // is not a PNG, is damaged, or is wider or taller than `maxSide` (checked before decoding, so
    // a hostile header cannot make it allocate much).
    static std::optional<RgbaImage> Read(const std::filesystem::path& file, int maxSide,
                                         std::string& error);
    // PNG bytes of `image`; empty when encoding fails. The same image always gives the same
    // bytes, so an unchanged atlas is rewritten identically.
    static std::vector<unsigned char> Encode(const RgbaImage& image);
};

} // namespace atlas
