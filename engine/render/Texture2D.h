#pragma once

#include "engine/math/Color.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

enum class TextureFormat : int32_t {
    RGBA32 = 0, // 8 bits per channel
    Alpha8 = 1, // one coverage byte; reads as white with that alpha
};
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };

// A picture kept on the CPU (for colour analysis and edits) and sent to the GPU lazily, when it
// is first drawn after a change. Pixel (0, 0) is the bottom-left corner, as uv (0, 0) is.
//
// A texture read from a PNG file knows its size from the file's header at once; its pixels are
// decoded when first needed (a read or edit of the pixels, an upload). With a GL context alive
// the decoding starts at load on the shared JobPool, so the pictures of a scene decode while the
// rest of it loads and the first draw only waits for what is not done yet; without one (a
// headless run) a picture nothing reads is never decoded.
//
// Once such a picture is on the GPU, its decoded pixels and chain are let go unless something
// on the CPU has asked for them (a read, an edit, LoadPixels): the file's bytes are kept, and a
// later read or upload (a lost context) decodes them again, to the same pixels. Pictures drawn
// and never read so cost their compressed size in memory, not their decoded one.
class Texture2D {
public:
    static constexpr int kMaxSize = 8192;

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads a PNG file, checking it now and decoding its pixels later (see above). Null (and
    // `error` naming the file and what is wrong) when the file is missing, too large, not a PNG,
    // of a size outside 1..kMaxSize, or damaged: a bad header, a chunk cut short or of a wrong
    // CRC, no pixel data or no end. Pixel data wrong inside sound chunks is found by the
    // decoding: LoadPixels reports it.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& path,
                                              std::string* error = nullptr);
    // The same from PNG bytes; `name` is used in messages.
    static std::shared_ptr<Texture2D> ReadPng(std::string bytes, const std::string& name,
                                              std::string* error = nullptr);
    // Reads and decodes at once: null for damaged data as well.
    static std::shared_ptr<Texture2D> DecodePng(const unsigned char* bytes, size_t size,
                                                const std::string& name,
                                                std::string* error = nullptr);
    // An RGBA32 texture holding `image` (top-down rows, as PNGs and screenshots give them).
    static std::shared_ptr<Texture2D> FromImage(const Image& image, const std::string& name);
    // Shared 1 x 1 textures for materials without a texture.
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Black();
    // A 64 x 64 white disc fading out toward its rim: what particles draw without a texture.
    static const std::shared_ptr<Texture2D>& SoftParticle();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    TextureFormat format() const { return m_Format; }
    bool mipmaps() const { return m_Mipmaps; }
    int bytesPerPixel() const { return m_Format == TextureFormat::RGBA32 ? 4 : 1; }

    // Coordinates are clamped to the picture.
    Color GetPixel(int x, int y) const;
    // uv in 0..1 (wrapped or clamped as wrapMode says), bilinear between texel centres.
    Color GetPixelBilinear(float u, float v) const;
    // Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    void SetPixel(int x, int y, Color color);
    // Needs width * height colours, else it is ignored with a warning.
    void SetPixels(const std::vector<Color>& colors);

    // Decodes a picture still waiting for it (or waits for the worker decoding it). False, with
    // `error` naming the file, when its data is damaged: the error is logged once, and the
    // pixels are transparent black. True for every texture not read from a file. Like every
    // read of the pixels, it keeps them in memory from then on.
    bool LoadPixels(std::string* error = nullptr) const;
    // Whether the pixels are in memory (LoadPixels would not decode or wait).
    bool pixelsLoaded() const { return !m_Pending; }
    // Whether the pixels stay in memory after an upload: every texture not read from a file,
    // one whose pixels were read or edited, and one whose data failed to decode.
    bool keepsPixels() const { return !m_Source || !m_PixelError.empty(); }

    // The writable pixels: the caller is taken to change them.
    uint8_t* rawData() {
        NeedPixels();
        m_MipsMatchPixels = false;
        return m_Pixels.data();
    }
    const uint8_t* rawData() const {
        NeedPixels();
        return m_Pixels.data();
    }
    // Changes the size keeping the pixels at their coordinates (new ones are transparent).
    void Resize(int width, int height);

    // CPU edits reach the GPU after one of these: the whole picture, or only rows y0..y1-1.
    void Apply();
    void ApplyRows(int y0, int y1);

    // Binds the texture to a unit, uploading first if needed. Returns the GL handle (0 without
    // a context).
    uint32_t Bind(int unit);

    // The smaller pictures of the mip chain (level 1 on), made on the CPU from the pixels: a box
    // filter of 2 x 2 texels, each level half the one above (at least 1). Made when the pixels
    // are sent, or with them by the worker that decodes a picture (kept for its first upload
    // unless the pixels change before it); empty until then, and again once a picture read from
    // a file is let go after its upload.
    const std::vector<std::vector<uint8_t>>& mipLevels() const { return m_MipLevels; }
    int mipWidth(int level) const { return std::max(1, m_Width >> level); }
    int mipHeight(int level) const { return std::max(1, m_Height >> level); }
    // Recomputes rows y0..y1-1 of the chain from level 0 on (the rows below them follow).
    void BuildMipRows(int y0, int y1);

private:
    struct PendingPixels;
    Texture2D(int width, int height, std::shared_ptr<PendingPixels> pending);

    // What the CPU's readers and editors call: the pixels are kept from then on.
    void NeedPixels() const {
        if (m_Source || m_Pending) LoadPixels();
    }
    // The upload's own need, which leaves a picture free to be let go again.
    bool DecodePending() const;
    void ReleasePixels();
    void MakeMipRows(int y0, int y1);
    void UploadIfNeeded();

    int m_Width = 0;
    int m_Height = 0;
    TextureFormat m_Format = TextureFormat::RGBA32;
    bool m_Mipmaps = true;
    // The pixels are filled in by the first reader of a picture read from a file.
    mutable std::vector<uint8_t> m_Pixels; // bottom row first
    mutable std::shared_ptr<PendingPixels> m_Pending;
    // The PNG file of a picture whose pixels may be let go after an upload; null once they are
    // kept (or for a texture not read from a file).
    mutable std::shared_ptr<const std::string> m_Source;
    mutable std::string m_PixelError; // why the decoding failed, once it has

    uint32_t m_Generation = 0;
    uint32_t m_Handle = 0;
    int m_GpuWidth = 0, m_GpuHeight = 0;
    int m_DirtyBegin = 0, m_DirtyEnd = 0; // rows to send; begin == end when clean
    bool m_AllDirty = true;
    bool m_GpuHasMips = false;
    // Filled in with the pixels, like them, when a worker made the chain.
    mutable std::vector<std::vector<uint8_t>> m_MipLevels; // level 1 first
    mutable bool m_MipsMatchPixels = false; // the whole chain is that of the pixels as they are
    FilterMode m_AppliedFilter = FilterMode(-1);
    TextureWrapMode m_AppliedWrap = TextureWrapMode(-1);
};

} // namespace engine
