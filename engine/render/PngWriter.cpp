#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <string_view>

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* error, std::string message) {
    Log::Error(message);
    if (error) *error = std::move(message);
    return false;
}

} // namespace

std::vector<unsigned char> PngWriter::Encode(const Image& image) {
    std::vector<unsigned char> out;
    if (image.empty()) return out;
    out.reserve(image.byteSize() / 4 + 1024);
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width(), image.height(), 4, image.data(),
                                image.width() * 4)) {
        out.clear();
    }
    return out;
}

bool PngWriter::Write(const std::string& path, const Image& image, std::string* error) {
    if (image.empty()) return Fail(error, "PNG " + path + ": the image is empty");
    const std::vector<unsigned char> bytes = Encode(image);
    if (bytes.empty()) return Fail(error, "PNG " + path + ": encoding failed");
    std::string writeError;
    if (!AtomicFile::Write(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &writeError)) {
        return Fail(error, "PNG " + path + ": " + writeError);
    }
    return true;
}

bool PngWriter::Write(const std::string& path, const Image& image, int width, int height,
                      std::string* error) {
    if (width <= 0 || height <= 0) {
        return Fail(error, "PNG " + path + ": bad size " + std::to_string(width) + "x" +
                               std::to_string(height));
    }
    if (image.width() == width && image.height() == height) return Write(path, image, error);
    return Write(path, image.Resized(width, height), error);
}

} // namespace engine
