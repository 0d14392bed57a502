#include "engine/render/Texture2D.h"

#include "engine/core/JobPool.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"

#include <GLES3/gl3.h>
#include <zlib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kMaxPngFileBytes = size_t{64} << 20;

std::shared_ptr<Texture2D> Fail(std::string* error, std::string message) {
    Log::Error(message);
    if (error) *error = std::move(message);
    return nullptr;
}

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// stb leaves its reason unset on some failures (a zlib stream cut short among them), and a null
// reason must not end the game that reads a damaged file.
std::string FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "no reason given";
}

struct PngHeader {
    uint32_t width = 0, height = 0;
};

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The signature and the IHDR chunk, which a PNG must open with: its length, CRC and every field
// (bit depth for the colour type, compression, filter and interlace methods).
bool ReadPngHeader(const unsigned char* bytes, size_t size, PngHeader& header, std::string& why) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || size < sizeof(kSignature) || std::memcmp(bytes, kSignature, 8) != 0) {
        why = "not a PNG file (bad signature)";
        return false;
    }
    constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4; // length, type, fields, CRC
    if (size < kHeaderEnd) {
        why = "damaged PNG header (the file ends inside it)";
        return false;
    }
    const unsigned char* chunk = bytes + 8;
    if (BigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        why = "damaged PNG header (the first chunk is not a 13-byte IHDR)";
        return false;
    }
    if (uint32_t(crc32(0L, chunk + 4, 4 + 13)) != BigEndian32(chunk + 4 + 4 + 13)) {
        why = "damaged PNG header (bad CRC)";
        return false;
    }
    const unsigned char* fields = chunk + 8;
    const unsigned depth = fields[8], colour = fields[9];
    bool depthFits = false;
    switch (colour) {
    case 0:
        depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        break;
    case 3:
        depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case 2:
    case 4:
    case 6:
        depthFits = depth == 8 || depth == 16;
        break;
    default:
        break;
    }
    if (!depthFits) {
        why = "damaged PNG header (colour type " + std::to_string(colour) + " with bit depth " +
              std::to_string(depth) + ")";
        return false;
    }
    if (fields[10] != 0 || fields[11] != 0 || fields[12] > 1) {
        why = "damaged PNG header (unknown compression, filter or interlace method)";
        return false;
    }
    header.width = BigEndian32(fields);
    header.height = BigEndian32(fields + 4);
    return true;
}

// Every chunk after the header lies inside the file with a right CRC, there is pixel data, and
// the file ends with IEND: a file cut short or changed on the way is refused at load, so only
// a stream made wrong to begin with is left for the decoding to find.
bool CheckPngChunks(const unsigned char* bytes, size_t size, std::string& why) {
    size_t at = 8 + 4 + 4 + 13 + 4;
    bool pixels = false;
    while (size - at >= 12) {
        const uint32_t length = BigEndian32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (length > size - at - 12) {
            why = "damaged PNG data (chunk " + name + " runs past the end of the file)";
            return false;
        }
        if (uint32_t(crc32(0L, type, uInt(4 + length))) != BigEndian32(type + 4 + length)) {
            why = "damaged PNG data (bad CRC in chunk " + name + ")";
            return false;
        }
        if (name == "IEND") {
            if (pixels) return true;
            why = "damaged PNG data (no IDAT chunk)";
            return false;
        }
        pixels = pixels || name == "IDAT";
        at += 12 + size_t(length);
    }
    why = "damaged PNG data (the file ends before its IEND chunk)";
    return false;
}

// Rows y0..y1-1 of a level made from the level above (sw x sh texels): each texel the rounded
// mean of its 2 x 2 block, a lone last row or column of an odd size left out. The pixel size is
// a constant so the compiler can unroll and vectorise the per-frame case, the glyph atlas.
template <size_t Bpp>
void HalveRows(const uint8_t* src, int sw, int sh, uint8_t* dst, int w, int y0, int y1) {
    const size_t dx = sw > 1 ? Bpp : 0; // a level one texel wide repeats its column
    const size_t srcStride = size_t(sw) * Bpp;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* a = src + size_t(std::min(2 * y, sh - 1)) * srcStride;
        const uint8_t* b = src + size_t(std::min(2 * y + 1, sh - 1)) * srcStride;
        uint8_t* out = dst + size_t(y) * size_t(w) * Bpp;
        for (size_t x = 0; x < size_t(w); ++x) {
            const size_t i = 2 * x * Bpp;
            for (size_t c = 0; c < Bpp; ++c) {
                const unsigned sum = unsigned(a[i + c]) + a[i + dx + c] + b[i + c] + b[i + dx + c];
                out[x * Bpp + c] = uint8_t((sum + 2) / 4);
            }
        }
    }
}

// Rows y0..y1-1 of level 0 averaged down through every level (resized as needed), the rows
// below them on each.
void BuildMipChain(const uint8_t* pixels, int width, int height, size_t bpp,
                   std::vector<std::vector<uint8_t>>& chain, int y0, int y1) {
    int levels = 0;
    while ((width >> levels) > 1 || (height >> levels) > 1)
        ++levels;
    chain.resize(size_t(levels));
    for (int level = 1; level <= levels; ++level) {
        const int w = std::max(1, width >> level), h = std::max(1, height >> level);
        const int sw = std::max(1, width >> (level - 1)), sh = std::max(1, height >> (level - 1));
        const uint8_t* src = level == 1 ? pixels : chain[size_t(level - 2)].data();
        std::vector<uint8_t>& dst = chain[size_t(level - 1)];
        dst.resize(size_t(w) * size_t(h) * bpp);
        y0 = std::clamp(y0 >> 1, 0, h);
        y1 = std::clamp(((y1 - 1) >> 1) + 1, 0, h);
        if (bpp == 4)
            HalveRows<4>(src, sw, sh, dst.data(), w, y0, y1);
        else
            HalveRows<1>(src, sw, sh, dst.data(), w, y0, y1);
    }
}

float Wrap01(float t, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(t, 0.0f, 1.0f);
    return t - std::floor(t);
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_Width(std::clamp(width, 1, kMaxSize)), m_Height(std::clamp(height, 1, kMaxSize)),
      m_Format(format), m_Mipmaps(mipChain),
      m_Pixels(size_t(m_Width) * size_t(m_Height) * size_t(bytesPerPixel()), 0) {}

Texture2D::~Texture2D() {
    if (m_Handle && GlContext::Owns(m_Generation)) glDeleteTextures(1, &m_Handle);
}

// A picture read from a file, waiting for its pixels. Only the decoding job and the texture's
// LoadPixels touch it, one after the other (the job's Wait orders them).
struct Texture2D::PendingPixels {
    std::shared_ptr<const std::string> bytes; // the whole file
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;                 // bottom row first, once decoded
    std::vector<std::vector<uint8_t>> mipLevels; // made with them on a worker
    std::string error;                           // or why it could not be
    std::shared_ptr<JobPool::Job> job;

    // Thread-safe: touches nothing but this record (stb's failure reason is per thread).
    void Decode() {
        try {
            DecodeOrThrow();
        } catch (const std::bad_alloc&) {
            pixels = {};
            error = "Texture " + name + ": out of memory for " + std::to_string(width) + "x" +
                    std::to_string(height) + " pixels";
        }
        bytes = nullptr; // the texture holds the file while it may need it again
    }

    void DecodeOrThrow() {
        int w = 0, h = 0, channels = 0;
        const std::unique_ptr<unsigned char, void (*)(void*)> decoded(
            stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                  int(bytes->size()), &w, &h, &channels, 4),
            stbi_image_free);
        if (!decoded) {
            error = "Texture " + name + ": damaged PNG data (" + FailureReason() + ")";
        } else if (w != width || h != height) {
            error = "Texture " + name + ": damaged PNG data (decoded " + std::to_string(w) + "x" +
                    std::to_string(h) + " against a header of " + std::to_string(width) + "x" +
                    std::to_string(height) + ")";
        } else {
            const size_t stride = size_t(w) * 4;
            pixels.resize(stride * size_t(h));
            // PNG rows run top-down; the texture keeps the bottom row first.
            for (int y = 0; y < h; ++y)
                std::memcpy(&pixels[size_t(h - 1 - y) * stride], decoded.get() + size_t(y) * stride,
                            stride);
        }
    }
};

Texture2D::Texture2D(int width, int height, std::shared_ptr<PendingPixels> pending)
    : m_Width(width), m_Height(height), m_Pending(std::move(pending)) {}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string* error) {
    std::string readError;
    std::optional<std::string> bytes = AtomicFile::Read(path, &readError, kMaxPngFileBytes);
    if (!bytes) return Fail(error, "Texture " + path + ": " + readError);
    return ReadPng(std::move(*bytes), path, error);
}

std::shared_ptr<Texture2D> Texture2D::ReadPng(std::string bytes, const std::string& name,
                                              std::string* error) {
    if (bytes.size() > size_t(INT32_MAX))
        return Fail(error, "Texture " + name + ": file too large");
    PngHeader header;
    std::string why;
    // The header is checked before anything is decoded so a hostile size never reaches the
    // allocator.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!ReadPngHeader(data, bytes.size(), header, why))
        return Fail(error, "Texture " + name + ": " + why);
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxSize ||
        header.height > kMaxSize) {
        return Fail(error, "Texture " + name + ": size " + std::to_string(header.width) + "x" +
                               std::to_string(header.height) + " outside 1.." +
                               std::to_string(kMaxSize));
    }
    if (!CheckPngChunks(data, bytes.size(), why))
        return Fail(error, "Texture " + name + ": " + why);
    auto pending = std::make_shared<PendingPixels>();
    // Taken before the job starts: the job lets go of its own reference once it has decoded.
    std::shared_ptr<const std::string> source =
        std::make_shared<const std::string>(std::move(bytes));
    pending->bytes = source;
    pending->name = name;
    pending->width = int(header.width);
    pending->height = int(header.height);
    // Without a context, alive or opening, nothing is ever sent, so nothing is decoded until
    // something reads it.
    // The job holds the record weakly: a texture gone before its turn costs nothing, and the
    // record and its job never keep each other alive.
    if (GlContext::IsExpected()) {
        // The mip chain is made there too, for the upload (a texture read from a file has one).
        pending->job = JobPool::Shared().Submit([weak = std::weak_ptr(pending)] {
            auto record = weak.lock();
            if (!record) return;
            record->Decode();
            if (record->error.empty())
                BuildMipChain(record->pixels.data(), record->width, record->height, 4,
                              record->mipLevels, 0, record->height);
        });
    }
    std::shared_ptr<Texture2D> texture(
        new Texture2D(int(header.width), int(header.height), std::move(pending)));
    texture->m_Source = std::move(source);
    texture->name = name;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(const unsigned char* bytes, size_t size,
                                                const std::string& name, std::string* error) {
    if (!bytes) return Fail(error, "Texture " + name + ": not a PNG file (bad signature)");
    auto texture = ReadPng(std::string(reinterpret_cast<const char*>(bytes), size), name, error);
    if (!texture) return nullptr;
    std::string why;
    if (!texture->LoadPixels(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    return texture;
}

bool Texture2D::LoadPixels(std::string* error) const {
    // Whoever asks for the pixels may ask again: they are not let go any more.
    m_Source = nullptr;
    DecodePending();
    if (!m_PixelError.empty()) {
        if (error) *error = m_PixelError;
        return false;
    }
    return true;
}

bool Texture2D::DecodePending() const {
    if (m_Pending) {
        // Only this thread holds the texture; the job (if any) is the record's other user.
        std::shared_ptr<PendingPixels> pending = std::move(m_Pending);
        m_Pending = nullptr;
        if (pending->job) {
            pending->job->Wait();
        } else {
            pending->Decode();
        }
        if (pending->error.empty()) {
            m_Pixels = std::move(pending->pixels);
            m_MipLevels = std::move(pending->mipLevels);
            m_MipsMatchPixels = !m_MipLevels.empty();
        } else {
            m_PixelError = std::move(pending->error);
            Log::Error(m_PixelError);
            m_Pixels.assign(size_t(m_Width) * size_t(m_Height) * size_t(bytesPerPixel()), 0);
        }
    }
    return m_PixelError.empty();
}

void Texture2D::ReleasePixels() {
    auto pending = std::make_shared<PendingPixels>();
    pending->bytes = m_Source;
    pending->name = name;
    pending->width = m_Width;
    pending->height = m_Height;
    m_Pending = std::move(pending);
    m_Pixels = std::vector<uint8_t>();
    m_MipLevels = std::vector<std::vector<uint8_t>>();
    m_MipsMatchPixels = false;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image, const std::string& name) {
    if (image.empty()) return nullptr;
    auto texture = std::make_shared<Texture2D>(image.width(), image.height());
    texture->name = name;
    const size_t stride = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(&texture->m_Pixels[size_t(image.height() - 1 - y) * stride],
                    image.data() + size_t(y) * stride, stride);
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        t->name = "White";
        t->SetPixel(0, 0, Color::white());
        return t;
    }();
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::Black() {
    static const std::shared_ptr<Texture2D> black = [] {
        auto t = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        t->name = "Black";
        t->SetPixel(0, 0, Color::black());
        return t;
    }();
    return black;
}

const std::shared_ptr<Texture2D>& Texture2D::SoftParticle() {
    static const std::shared_ptr<Texture2D> disc = [] {
        constexpr int size = 64;
        auto t = std::make_shared<Texture2D>(size, size);
        t->name = "Default-Particle";
        t->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (float(x) + 0.5f) / size * 2.0f - 1.0f;
                const float dy = (float(y) + 0.5f) / size * 2.0f - 1.0f;
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                t->SetPixel(x, y, Color(1, 1, 1, std::pow(1.0f - d, 1.5f)));
            }
        }
        return t;
    }();
    return disc;
}

Color Texture2D::GetPixel(int x, int y) const {
    NeedPixels();
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    const size_t i = (size_t(y) * size_t(m_Width) + size_t(x)) * size_t(bytesPerPixel());
    if (m_Format == TextureFormat::Alpha8) return Color(1, 1, 1, m_Pixels[i] / 255.0f);
    return Color(m_Pixels[i] / 255.0f, m_Pixels[i + 1] / 255.0f, m_Pixels[i + 2] / 255.0f,
                 m_Pixels[i + 3] / 255.0f);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    const float fx = Wrap01(u, wrapMode) * float(m_Width) - 0.5f;
    const float fy = Wrap01(v, wrapMode) * float(m_Height) - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int x, int y) {
        if (wrapMode == TextureWrapMode::Repeat) {
            x = ((x % m_Width) + m_Width) % m_Width;
            y = ((y % m_Height) + m_Height) % m_Height;
        }
        return GetPixel(x, y);
    };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(size_t(m_Width) * size_t(m_Height));
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x)
            out.push_back(GetPixel(x, y));
    }
    return out;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    NeedPixels();
    m_MipsMatchPixels = false;
    const size_t i = (size_t(y) * size_t(m_Width) + size_t(x)) * size_t(bytesPerPixel());
    if (m_Format == TextureFormat::Alpha8) {
        m_Pixels[i] = ToByte(c.a);
        return;
    }
    m_Pixels[i] = ToByte(c.r);
    m_Pixels[i + 1] = ToByte(c.g);
    m_Pixels[i + 2] = ToByte(c.b);
    m_Pixels[i + 3] = ToByte(c.a);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != size_t(m_Width) * size_t(m_Height)) {
        Log::Warning("Texture ", name, ": SetPixels needs ", m_Width * m_Height, " colours, got ",
                     colors.size());
        return;
    }
    size_t k = 0;
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x)
            SetPixel(x, y, colors[k++]);
    }
}

void Texture2D::Resize(int width, int height) {
    width = std::clamp(width, 1, kMaxSize);
    height = std::clamp(height, 1, kMaxSize);
    if (width == m_Width && height == m_Height) return;
    NeedPixels();
    m_MipsMatchPixels = false;
    const size_t bpp = size_t(bytesPerPixel());
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * bpp, 0);
    const int rows = std::min(height, m_Height);
    const size_t rowBytes = size_t(std::min(width, m_Width)) * bpp;
    for (int y = 0; y < rows; ++y) {
        std::memcpy(&pixels[size_t(y) * size_t(width) * bpp],
                    &m_Pixels[size_t(y) * size_t(m_Width) * bpp], rowBytes);
    }
    m_Pixels = std::move(pixels);
    m_Width = width;
    m_Height = height;
    m_AllDirty = true;
}

void Texture2D::Apply() {
    m_AllDirty = true;
}

void Texture2D::ApplyRows(int y0, int y1) {
    y0 = std::clamp(y0, 0, m_Height);
    y1 = std::clamp(y1, 0, m_Height);
    if (y0 >= y1) return;
    if (m_DirtyBegin == m_DirtyEnd) {
        m_DirtyBegin = y0;
        m_DirtyEnd = y1;
    } else {
        m_DirtyBegin = std::min(m_DirtyBegin, y0);
        m_DirtyEnd = std::max(m_DirtyEnd, y1);
    }
}

void Texture2D::BuildMipRows(int y0, int y1) {
    NeedPixels();
    MakeMipRows(y0, y1);
}

void Texture2D::MakeMipRows(int y0, int y1) {
    BuildMipChain(m_Pixels.data(), m_Width, m_Height, size_t(bytesPerPixel()), m_MipLevels, y0, y1);
    // Rows outside a band may hold edits not sent yet: only a full build is known to match.
    if (y0 <= 0 && y1 >= m_Height) m_MipsMatchPixels = true;
}

namespace {
// WebGL 2 has no texture swizzle: there coverage goes up as white pixels with that alpha, made
// in a buffer kept for the next upload.
const uint8_t* CoverageAsWhite(const uint8_t* coverage, int width, int height) {
    static std::vector<uint8_t> rgba;
    const size_t count = size_t(width) * size_t(height);
    rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = 255;
        rgba[4 * i + 3] = coverage[i];
    }
    return rgba.data();
}
} // namespace

void Texture2D::UploadIfNeeded() {
    const bool asWhite = Platform::kBrowser && m_Format == TextureFormat::Alpha8;
    const bool rgba = m_Format == TextureFormat::RGBA32 || asWhite;
    const GLenum internalFormat = rgba ? GL_RGBA8 : GL_R8;
    const GLenum format = rgba ? GL_RGBA : GL_RED;
    const auto rows = [asWhite](const uint8_t* data, int width, int height) {
        return asWhite ? CoverageAsWhite(data, width, height) : data;
    };
    const bool mip = m_Mipmaps && filterMode != FilterMode::Point;
    // Rows to send of a picture let go are sent whole: its chain went with its pixels.
    const bool whole = m_AllDirty || m_GpuWidth != m_Width || m_GpuHeight != m_Height ||
                       (mip && !m_GpuHasMips) || (m_Pending && m_DirtyBegin < m_DirtyEnd);
    // A draw waits for its picture, so what a frame shows never depends on a worker's timing.
    if (whole || m_DirtyBegin < m_DirtyEnd) DecodePending();
    bool uploaded = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The chain is made here rather than by glGenerateMipmap, which costs a software
    // rasteriser about 0.1 s the first time it runs.
    if (whole) {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), m_Width, m_Height, 0, format,
                     GL_UNSIGNED_BYTE, rows(m_Pixels.data(), m_Width, m_Height));
        m_GpuWidth = m_Width;
        m_GpuHeight = m_Height;
        m_GpuHasMips = mip;
        if (mip) {
            if (!m_MipsMatchPixels) MakeMipRows(0, m_Height);
            for (size_t k = 0; k < m_MipLevels.size(); ++k) {
                const int level = int(k) + 1;
                glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), mipWidth(level),
                             mipHeight(level), 0, format, GL_UNSIGNED_BYTE,
                             rows(m_MipLevels[k].data(), mipWidth(level), mipHeight(level)));
            }
        }
        uploaded = true;
        if (m_Format == TextureFormat::Alpha8 && !asWhite) {
            // Coverage reads as white with alpha, so any shader can draw glyphs.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
    } else if (m_DirtyBegin < m_DirtyEnd) {
        const size_t stride = size_t(m_Width) * size_t(bytesPerPixel());
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, m_DirtyBegin, m_Width, m_DirtyEnd - m_DirtyBegin, format,
            GL_UNSIGNED_BYTE,
            rows(&m_Pixels[size_t(m_DirtyBegin) * stride], m_Width, m_DirtyEnd - m_DirtyBegin));
        if (m_GpuHasMips) {
            MakeMipRows(m_DirtyBegin, m_DirtyEnd);
            int y0 = m_DirtyBegin, y1 = m_DirtyEnd;
            for (size_t k = 0; k < m_MipLevels.size(); ++k) {
                const int level = int(k) + 1, w = mipWidth(level), h = mipHeight(level);
                y0 = std::clamp(y0 >> 1, 0, h);
                y1 = std::clamp(((y1 - 1) >> 1) + 1, 0, h);
                const size_t levelStride = size_t(w) * size_t(bytesPerPixel());
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, y0, w, y1 - y0, format, GL_UNSIGNED_BYTE,
                                rows(&m_MipLevels[k][size_t(y0) * levelStride], w, y1 - y0));
            }
        }
        uploaded = true;
    }
    m_AllDirty = false;
    m_DirtyBegin = m_DirtyEnd = 0;
    // The driver keeps its own copy; the file gives the same pixels again if they are needed.
    if (uploaded && m_Source && m_PixelError.empty()) ReleasePixels();
    if (uploaded || m_AppliedFilter != filterMode) {
        GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
        if (filterMode != FilterMode::Point) {
            magFilter = GL_LINEAR;
            minFilter = !mip ? GL_LINEAR
                             : (filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                    : GL_LINEAR_MIPMAP_NEAREST);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        m_AppliedFilter = filterMode;
    }
    if (uploaded || m_AppliedWrap != wrapMode) {
        const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        m_AppliedWrap = wrapMode;
    }
}

uint32_t Texture2D::Bind(int unit) {
    if (!GlContext::IsAlive()) return 0;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (!GlContext::Owns(m_Generation)) {
        // Handles of an older context are gone with it.
        m_Generation = GlContext::Current();
        glGenTextures(1, &m_Handle);
        m_AllDirty = true;
        m_AppliedFilter = FilterMode(-1);
        m_AppliedWrap = TextureWrapMode(-1);
    }
    glBindTexture(GL_TEXTURE_2D, m_Handle);
    UploadIfNeeded();
    return m_Handle;
}

} // namespace engine
