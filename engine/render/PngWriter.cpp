#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <string_view>

namespace engine {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

bool Fail(std::string* error, std::string message) {
    Log::Error(message);
    if (error) *error = std::move(message);
    return false;
}

} // namespace

std::vector<unsigned char> PngWriter::Encode(const Image& image) {
    std::vector<unsigned char> out;
    if (image.empty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    out.reserve(image.byteSize() / 4 + 1024);
    // libpng reports its errors by jumping back here; nothing with a destructor is made below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    // Screenshots are written while a run waits: the fastest deflate level, run-length matches
    // and one cheap row filter (the row above: pictures of flat colours) make it several times
    // faster than the default, for files about a third larger. The pixels are the same either
    // way (PNG is lossless).
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t stride = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.data() + size_t(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool PngWriter::Write(const std::string& path, const Image& image, std::string* error) {
    return Write(path, image, image.width(), image.height(), error);
}

bool PngWriter::Write(const std::string& path, const Image& image, int width, int height,
                      std::string* error) {
    std::string failure;
    if (WriteSilently(path, image, width, height, &failure)) return true;
    return Fail(error, std::move(failure));
}

bool PngWriter::WriteSilently(const std::string& path, const Image& image, int width, int height,
                              std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = "PNG " + path + ": " + message;
        return false;
    };
    if (image.empty()) return fail("the image is empty");
    if (width <= 0 || height <= 0)
        return fail("bad size " + std::to_string(width) + "x" + std::to_string(height));
    const bool resize = image.width() != width || image.height() != height;
    const std::vector<unsigned char> bytes = Encode(resize ? image.Resized(width, height) : image);
    if (bytes.empty()) return fail("encoding failed");
    std::string writeError;
    if (!AtomicFile::Write(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &writeError)) {
        return fail(writeError);
    }
    return true;
}

} // namespace engine
