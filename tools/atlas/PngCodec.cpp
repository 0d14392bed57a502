/*
 * Turns PNG files into RGBA images and images back into PNG bytes, entirely in memory. Read goes
 * from cheap tests to costly ones: file type and size, signature, header dimensions, and only then
 * the full decode, with each failure setting the error and returning nullopt. Encode gathers the
 * writer's output in a vector through a callback.
 */
#include "PngCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>

namespace atlas {

namespace {

// Far above any sprite the atlas can hold; a larger file is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

// stb hands the context pointer back untouched, so it must be the vector passed to
// stbi_write_png_to_func. Appending keeps the result right however many pieces the data comes in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::optional<RgbaImage> PngCodec::Read(const std::filesystem::path& file, int maxSide,
                                        std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = name + ": no such file";
        return std::nullopt;
    }
    // The cap bounds the buffer allocated below and keeps the later casts of the size to int in
    // range: 64 MiB is 67108864 bytes, well under the int limit.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        error = name + (ec ? ": cannot read its size" : ": larger than 64 MiB");
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first so memcmp never reads past a short buffer; an empty file reads
    // without error and is turned away here.
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        error = name + ": not a PNG file";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
        error = name + ": damaged PNG header (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
        error = name + ": " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, larger than the " + std::to_string(maxSide) + "x" +
                std::to_string(maxSide) + " atlas";
        return std::nullopt;
    }
    // The final 4 asks stb for RGBA whatever the file stores, so the result is w * h * 4 bytes,
    // exactly the size of the pixel vector it is copied into.
    unsigned char* decoded =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) {
        error = name + ": damaged PNG data (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image(w, h);
    std::memcpy(image.pixels.data(), decoded, image.pixels.size());
    stbi_image_free(decoded);
    return image;
}

std::vector<unsigned char> PngCodec::Encode(const RgbaImage& image) {
    std::vector<unsigned char> out;
    if (image.width <= 0 || image.height <= 0) return out;
    if (!stbi_write_png_to_func(&AppendBytes, &out, image.width, image.height, 4,
                                image.pixels.data(), image.width * 4)) {
        // Drops any partial output, since callers recognise failure by an empty result.
        out.clear();
    }
    return out;
}

} // namespace atlas
