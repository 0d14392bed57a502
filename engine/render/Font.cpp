/*
 * Opens font faces through FreeType and rasterises characters on demand into one atlas texture per
 * font. Load and the two default getters end in Open, which hands back its error text instead of
 * logging, so that it can also run on a pool thread. From then on GetGlyph drives the work: on a
 * cache miss it renders the character, has Pack find a cell, copies the pixels in and caches the
 * result. Faces share one FreeType library, so opening and closing them goes through LibraryMutex.
 * GlyphUV divides by the atlas's current size, so uvs taken before a growth are stale after it.
 */
#include "engine/render/Font.h"

#include "engine/core/JobPool.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/AtomicFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Space around each glyph so that bilinear and mipmapped sampling never reaches a neighbour.
constexpr int kPadding = 4;
constexpr int kAtlasStartSize = 1024;

FT_Library Library() {
    // Initialised once, by the first call; a null result is kept too, so a failed start is not
    // tried again.
    static FT_Library library = [] {
        // A failure is reported by every load that needs the library.
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return FT_Library(nullptr);
        return lib;
    }();
    return library;
}

// FreeType's library may open and close faces on one thread at a time; each face's own use
// (glyphs, metrics) is free on whichever thread holds the face.
std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Font> Fail(std::string& error, std::string message) {
    error = std::move(message);
    return nullptr;
}

// A default face: opened on the pool when asked ahead, or where it is first needed.
struct DefaultFace {
    explicit DefaultFace(const char* file) : path(file) {}
    const char* path;
    std::shared_ptr<Font> font;
    std::string error;
    // Set from the submission until TakeDefault has waited for the job. The job writes font and
    // error, so neither may be read before that wait.
    std::shared_ptr<JobPool::Job> opening;
    // Set after the first attempt even if it failed, so a missing font is opened and logged once.
    bool taken = false;
};

std::shared_ptr<DefaultFace>& DefaultSlot(bool bold) {
    static std::shared_ptr<DefaultFace> faces[2] = {
        std::make_shared<DefaultFace>(Font::kNotoCjkPath),
        std::make_shared<DefaultFace>(Font::kNotoCjkBoldPath)};
    return faces[bold ? 1 : 0];
}

// FreeType's reads of the font file; a count of 0 asks for a seek, which fails (non-zero)
// past the end.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        // pread takes its own offset, so no file position is kept between calls.
        const ssize_t n = ::pread(fd, buffer + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // End of file or a real error: the short count tells FreeType that the read failed.
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

} // namespace

// FreeType reads the file through a descriptor the engine opened itself, so a font path that
// names a FIFO or a device is refused instead of blocking in FreeType's own open.
struct Font::Face {
    FT_Face face = nullptr;
    // FreeType keeps a pointer to this record, so it must stay at one address until the face is
    // closed.
    FT_StreamRec stream{};
    int fd = -1;
    ~Face() {
        // The face goes before the descriptor, since FreeType may read through it until the face
        // is done.
        if (face) {
            const std::lock_guard lock(LibraryMutex());
            FT_Done_Face(face);
        }
        if (fd >= 0) ::close(fd);
    }
};

// Defined here because destroying m_Face needs the complete Face, which the header only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, int pixelSize,
                                 std::string* error) {
    std::string why;
    std::shared_ptr<Font> font = Open(path, faceIndex, pixelSize, why);
    if (!font) {
        Log::Error(why);
        if (error) *error = std::move(why);
    }
    return font;
}

std::shared_ptr<Font> Font::Open(const std::string& path, int faceIndex, int pixelSize,
                                 std::string& error) {
    FT_Library lib = Library();
    if (!lib) return Fail(error, "Font " + path + ": FreeType is not available");
    if (pixelSize < 4 || pixelSize > 256) {
        return Fail(error, "Font " + path + ": pixel size " + std::to_string(pixelSize) +
                               " outside 4..256");
    }
    auto face = std::make_unique<Face>();
    std::string openError;
    face->fd = AtomicFile::OpenForReading(path, &openError);
    if (face->fd < 0) return Fail(error, "Font " + openError);
    struct stat info {};
    if (::fstat(face->fd, &info) != 0)
        return Fail(error, "Font " + path + ": cannot inspect (" + std::strerror(errno) + ")");
    face->stream.size = static_cast<unsigned long>(info.st_size);
    face->stream.descriptor.value = face->fd;
    face->stream.read = ReadFontFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &face->stream;
    std::unique_lock lock(LibraryMutex());
    const FT_Error status = FT_Open_Face(lib, &args, faceIndex, &face->face);
    lock.unlock();
    if (status != 0) {
        face->face = nullptr;
        return Fail(error, "Font " + path + ": cannot open face " + std::to_string(faceIndex) +
                               " (FreeType error " + std::to_string(status) + ")");
    }
    // A face made of fixed bitmaps could not be rendered at whatever pixel size is asked for.
    if (!(face->face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        return Fail(error,
                    "Font " + path + ": face " + std::to_string(faceIndex) + " is not scalable");
    }
    if (FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(pixelSize)) != 0) {
        return Fail(error, "Font " + path + ": cannot set pixel size " + std::to_string(pixelSize));
    }
    std::shared_ptr<Font> font(new Font());
    font->m_Path = path;
    font->m_PixelSize = pixelSize;
    font->m_Family = face->face->family_name ? face->face->family_name : "";
    if (face->face->style_name) font->m_Family += std::string(" ") + face->face->style_name;
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    // FreeType gives these in 1/64 pixel: 4736 becomes 74 pixels.
    font->m_Ascender = float(metrics.ascender) / 64.0f;
    font->m_Descender = float(metrics.descender) / 64.0f;
    font->m_LineHeight = float(metrics.height) / 64.0f;
    // Moving the unique_ptr leaves the Face itself where it is, so FreeType's pointer to its
    // stream still holds.
    font->m_Face = std::move(face);
    font->m_Atlas =
        std::make_shared<Texture2D>(kAtlasStartSize, kAtlasStartSize, TextureFormat::Alpha8, true);
    font->m_Atlas->name = "Glyphs " + font->m_Family;
    font->m_Atlas->filterMode = FilterMode::Trilinear;
    font->m_Atlas->wrapMode = TextureWrapMode::Clamp;
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    return TakeDefault(false);
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    return TakeDefault(true);
}

void Font::OpenDefaultsAhead() {
    for (bool bold : {false, true}) {
        const std::shared_ptr<DefaultFace>& slot = DefaultSlot(bold);
        // Skips a face already opened or under way, so a second call submits nothing new.
        if (slot->taken || slot->opening) continue;
        // Held weakly, as the slot holds the job: neither keeps the other alive.
        slot->opening = JobPool::Shared().Submit([weak = std::weak_ptr(slot)] {
            if (const std::shared_ptr<DefaultFace> face = weak.lock())
                face->font =
                    Open(face->path, kSimplifiedChineseFace, kDefaultPixelSize, face->error);
        });
    }
}

const std::shared_ptr<Font>& Font::TakeDefault(bool bold) {
    DefaultFace& slot = *DefaultSlot(bold);
    if (!slot.taken) {
        if (slot.opening) {
            slot.opening->Wait();
            slot.opening = nullptr;
        } else {
            slot.font = Open(slot.path, kSimplifiedChineseFace, kDefaultPixelSize, slot.error);
        }
        slot.taken = true;
        // Logged here: a job must not log.
        if (!slot.font) Log::Error(slot.error);
    }
    return slot.font;
}

bool Font::HasCharacter(char32_t c) const {
    return m_Face && FT_Get_Char_Index(m_Face->face, FT_ULong(c)) != 0;
}

// Places a bitmap on the current shelf, or on a new one above it when the row is full; x and y are
// set only on success. A 40x50 glyph takes a 48x58 cell: in an empty atlas its bitmap lands at (4,
// 4), and the next cell starts at x = 48, which puts that bitmap at 52.
bool Font::Pack(int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > m_Atlas->width()) return false;
    if (m_ShelfX + w > m_Atlas->width()) {
        // Next shelf above the current one.
        m_ShelfY += m_ShelfHeight;
        m_ShelfX = 0;
        m_ShelfHeight = 0;
    }
    // Only the height doubles, so the row length and the shelf positions stay valid. In a 1024-row
    // atlas, a cell 58 high on a shelf at 1000 would end at 1058, so the atlas grows to 2048.
    while (m_ShelfY + h > m_Atlas->height()) {
        if (m_Atlas->height() * 2 > Texture2D::kMaxSize) return false;
        m_Atlas->Resize(m_Atlas->width(), m_Atlas->height() * 2);
        ++m_AtlasVersion;
    }
    x = m_ShelfX + kPadding;
    y = m_ShelfY + kPadding;
    m_ShelfX += w;
    m_ShelfHeight = std::max(m_ShelfHeight, h);
    return true;
}

// Every outcome is cached, failures included, so a character is rasterised or warned about once.
// Entries of an unordered_map keep their address when it grows, which is why references can be
// handed out.
const Glyph& Font::GetGlyph(char32_t c) {
    if (auto it = m_Glyphs.find(c); it != m_Glyphs.end()) return it->second;
    Glyph g;
    g.codepoint = c;
    if (!m_Face) return m_Glyphs.emplace(c, g).first->second;
    FT_Face face = m_Face->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    // Index 0 is still loaded below, as it draws the face's box for a missing character.
    g.missing = index == 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        Log::Warning("Font ", m_Family, ": glyph U+", std::hex, uint32_t(c), std::dec,
                     " does not render");
        return m_Glyphs.emplace(c, g).first->second;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance comes in 1/64 pixel, while the two bearings are already whole pixels.
    g.advance = float(slot->advance.x) / 64.0f;
    g.bearingX = float(slot->bitmap_left);
    g.bearingY = float(slot->bitmap_top);
    // A space has no bitmap: it takes no atlas room but keeps its advance.
    if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int x = 0, y = 0;
        if (Pack(int(bitmap.width), int(bitmap.rows), x, y)) {
            g.x = x;
            g.y = y;
            g.width = int(bitmap.width);
            g.height = int(bitmap.rows);
            // Fetched after Pack, which may have resized the atlas.
            uint8_t* atlas = m_Atlas->rawData();
            const int stride = m_Atlas->width();
            // FreeType rows run top-down, the atlas keeps the bottom row first.
            for (int r = 0; r < g.height; ++r) {
                const unsigned char* src = bitmap.buffer + ptrdiff_t(r) * bitmap.pitch;
                // With y = 4 and a height of 3, source row 0 goes to atlas row 6 and source row 2
                // to atlas row 4.
                std::memcpy(atlas + size_t(y + g.height - 1 - r) * size_t(stride) + size_t(x), src,
                            size_t(g.width));
            }
            m_Atlas->ApplyRows(y, y + g.height);
        } else {
            Log::Warning("Font ", m_Family, ": glyph atlas full, U+", std::hex, uint32_t(c),
                         std::dec, " left out");
        }
    }
    return m_Glyphs.emplace(c, g).first->second;
}

// Kerning is looked up by glyph index, not by character; the delta is in 1/64 pixel, so -128 gives
// -2 pixels.
float Font::Kerning(char32_t left, char32_t right) const {
    if (!m_Face || !FT_HAS_KERNING(m_Face->face)) return 0.0f;
    FT_Vector delta{};
    const FT_UInt a = FT_Get_Char_Index(m_Face->face, FT_ULong(left));
    const FT_UInt b = FT_Get_Char_Index(m_Face->face, FT_ULong(right));
    if (FT_Get_Kerning(m_Face->face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return float(delta.x) / 64.0f;
}

// A glyph at y = 512 and 64 high has v = 0.5 and height 0.0625 in a 1024-row atlas, but 0.25 and
// 0.03125 once the atlas has grown to 2048.
Rect Font::GlyphUV(const Glyph& g) const {
    const float w = float(m_Atlas->width()), h = float(m_Atlas->height());
    return Rect(float(g.x) / w, float(g.y) / h, float(g.width) / w, float(g.height) / h);
}

} // namespace engine
