#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include <GLES3/gl3.h>
#include <unistd.h>
#include <zlib.h>

using namespace engine;

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// 3 x 2, every pixel different: top row red, green, blue; bottom row white, black, half grey.
Image Sample() {
    Image image(3, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 255, 0, 255});
    image.Set(2, 0, {0, 0, 255, 255});
    image.Set(0, 1, {255, 255, 255, 255});
    image.Set(1, 1, {0, 0, 0, 255});
    image.Set(2, 1, {128, 128, 128, 64});
    return image;
}

// Bytes 16..28 of a PNG are the fields of its IHDR chunk; the CRC after them covers its type and
// fields. Edits a field and keeps the chunk's CRC right, so only the edited field is wrong.
std::vector<unsigned char> WithHeaderField(std::vector<unsigned char> png, size_t offset,
                                           std::vector<unsigned char> value) {
    std::copy(value.begin(), value.end(), png.begin() + std::ptrdiff_t(offset));
    const uLong crc = crc32(0L, png.data() + 12, 4 + 13);
    for (int i = 0; i < 4; ++i)
        png[29 + size_t(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    return png;
}

size_t ChunkLength(const std::vector<unsigned char>& png, size_t at) {
    return size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 |
           size_t(png[at + 3]);
}

// Where the first IDAT chunk starts (its length field).
size_t FirstIdat(const std::vector<unsigned char>& png) {
    size_t at = 8;
    while (std::memcmp(&png[at + 4], "IDAT", 4) != 0)
        at += 12 + ChunkLength(png, at);
    return at;
}

// A PNG whose chunks are all sound (lengths, CRCs) around a zlib stream of an unknown method:
// only decoding finds what is wrong.
std::vector<unsigned char> WithBadStream(std::vector<unsigned char> png) {
    const size_t at = FirstIdat(png);
    const size_t length = ChunkLength(png, at);
    png[at + 8] = png[at + 9] = 0; // compression method 0
    const uLong crc = crc32(0L, &png[at + 4], uInt(4 + length));
    for (int i = 0; i < 4; ++i)
        png[at + 8 + length + size_t(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    return png;
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own per test process (cases may run in parallel), removed afterwards.
class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("woodcurl-render-tests-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The picture data of a PNG, inflated by zlib's own checks (the stream's Adler-32 included,
// which a lenient decoder may skip); empty when a chunk's CRC or the stream is wrong.
std::vector<unsigned char> StrictlyInflated(const std::vector<unsigned char>& png) {
    std::vector<unsigned char> stream;
    int width = 0, height = 0;
    for (size_t at = 8; at + 12 <= png.size();) {
        const auto u32 = [&](size_t i) {
            return uint32_t(png[i]) << 24 | uint32_t(png[i + 1]) << 16 | uint32_t(png[i + 2]) << 8 |
                   uint32_t(png[i + 3]);
        };
        const uint32_t length = u32(at);
        if (at + 12 + length > png.size()) return {};
        if (crc32(0, &png[at + 4], uInt(length + 4)) != u32(at + 8 + length)) return {};
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (type == "IHDR") {
            width = int(u32(at + 8));
            height = int(u32(at + 12));
        }
        if (type == "IDAT") stream.insert(stream.end(), &png[at + 8], &png[at + 8 + length]);
        at += 12 + length;
    }
    std::vector<unsigned char> raw(size_t(width * 4 + 1) * size_t(height) + 1);
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, stream.data(), uLong(stream.size())) != Z_OK) return {};
    raw.resize(size);
    return raw;
}

} // namespace

// Pixel (0, 0) of a texture is the bottom-left corner of the picture, as uv (0, 0) is.
TEST_F(TextureFiles, PngRoundTripKeepsPixelsBottomUp) {
    const auto path = (dir / "sample.png").string();
    ASSERT_TRUE(PngWriter::Write(path, Sample()));
    std::string error;
    auto t = Texture2D::LoadPng(path, &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(2, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(t->GetPixel(0, 0), Color(1, 1, 1, 1));
    const Color grey = t->GetPixel(2, 0);
    EXPECT_NEAR(grey.r, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(grey.a, 64 / 255.0f, 1e-6f);
    const std::vector<Color> all = t->GetPixels();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], Color(1, 1, 1, 1)); // rows from the bottom
    EXPECT_EQ(all[3], Color(1, 0, 0, 1));
}

TEST_F(TextureFiles, BadFilesAreRejectedWithTheirName) {
    const std::vector<unsigned char> png = PngWriter::Encode(Sample());
    ASSERT_GT(png.size(), 40u);
    // A header that claims 100000 pixels across.
    const std::vector<unsigned char> huge = WithHeaderField(png, 16, {0x00, 0x01, 0x86, 0xA0});
    std::vector<unsigned char> badCrc = png;
    badCrc[16] ^= 0x01;
    std::vector<unsigned char> flipped = png;
    flipped[FirstIdat(png) + 9] ^= 0x10;
    std::vector<unsigned char> notHeader = png;
    std::copy_n("IDAT", 4, notHeader.begin() + 12);
    struct Case {
        const char* file;
        std::vector<unsigned char> bytes;
        bool create;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.png", {}, false, "missing.png"},
        {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, true, "not a PNG"},
        {"empty.png", {}, true, "not a PNG"},
        {"cut.png", std::vector<unsigned char>(png.begin(), png.begin() + 40), true, "damaged"},
        {"short.png", std::vector<unsigned char>(png.begin(), png.end() - 1), true,
         "ends before its IEND chunk"},
        {"flipped.png", flipped, true, "bad CRC in chunk IDAT"},
        {"huge.png", huge, true, "outside 1..8192"},
        {"crc.png", badCrc, true, "damaged PNG header (bad CRC)"},
        {"chunk.png", notHeader, true, "first chunk is not a 13-byte IHDR"},
        {"header-cut.png", std::vector<unsigned char>(png.begin(), png.begin() + 30), true,
         "ends inside it"},
        {"zero.png", WithHeaderField(png, 20, {0, 0, 0, 0}), true, "size 3x0 outside"},
        {"depth.png", WithHeaderField(png, 24, {16, 3}), true, "colour type 3 with bit depth 16"},
        {"colour.png", WithHeaderField(png, 25, {5}), true, "colour type 5"},
        {"interlace.png", WithHeaderField(png, 28, {2}), true, "interlace method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = dir / c.file;
        std::filesystem::remove(path);
        if (c.create) WriteBytes(path, c.bytes);
        LogCapture capture;
        std::string error;
        EXPECT_EQ(Texture2D::LoadPng(path.string(), &error), nullptr);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.file));
    }
}

// The first failure of a process, where the decoder has never set a reason: a 128 x 128 header and
// a zlib stream cut short (found by fuzzing; it crashed on the missing reason).
TEST(Texture2D, DamagedDataWithoutADecoderReasonIsRejected) {
    const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc3,
        0x3e, 0x61, 0xcb, 0x00, 0x00, 0x00, 0x06, 0x62, 0x4b, 0x47, 0x44, 0x00, 0xff, 0x00, 0xff,
        0xbd, 0x93, 0xa0, 0x00, 0x00, 0x00, 0xff, 0xa7, 0x11, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0xed, 0x9d, 0x7b, 0x6c, 0x5b, 0xd7, 0x7d, 0xc7, 0x3f, 0xe7, 0x5e, 0xa5, 0x00, 0x00,
        0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    LogCapture capture;
    std::string error;
    EXPECT_EQ(Texture2D::DecodePng(bytes, sizeof(bytes), "cut-stream.png", &error), nullptr);
    EXPECT_NE(error.find("cut-stream.png: damaged PNG data"), std::string::npos) << error;
}

TEST(Texture2D, BilinearSamplingBlendsNeighbours) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    t.wrapMode = TextureWrapMode::Clamp;
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5f);
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-5f);
    EXPECT_NEAR(t.GetPixelBilinear(1.5f, 0.5f).r, 1.0f, 1e-5f); // clamped
    t.wrapMode = TextureWrapMode::Repeat;
    EXPECT_NEAR(t.GetPixelBilinear(1.25f, 0.5f).r, 0.0f, 1e-5f); // wraps to 0.25
}

TEST(Texture2D, AlphaTexturesReadAsWhiteCoverage) {
    Texture2D t(2, 2, TextureFormat::Alpha8);
    t.SetPixel(1, 1, Color(0.2f, 0.3f, 0.4f, 0.6f));
    EXPECT_EQ(t.GetPixel(1, 1), Color(1, 1, 1, 153 / 255.0f));
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 1, 1, 0));
}

TEST(Texture2D, ResizeKeepsPixelsInPlace) {
    Texture2D t(2, 2);
    t.SetPixel(1, 1, Color(1, 0, 0, 1));
    t.Resize(4, 8);
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 8);
    EXPECT_EQ(t.GetPixel(1, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(3, 7), Color(0, 0, 0, 0));
}

// The fast encoder loses nothing: every byte of a noisy picture with every alpha comes back.
TEST_F(TextureFiles, PngRoundTripOfAScreenshotSizedPictureIsExact) {
    Image image(540, 960);
    uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Smooth areas (what the filters and deflate work on) broken by noise.
            const uint8_t noise = uint8_t(state >> 24);
            image.Set(x, y,
                      {uint8_t(x / 3), y % 7 == 0 ? noise : uint8_t(y / 4), noise,
                       uint8_t((x + y) & 0xff)});
        }
    const auto path = (dir / "exact.png").string();
    ASSERT_TRUE(PngWriter::Write(path, image));
    // Its rows are compressed in bands at once; joined, they are one valid stream.
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(StrictlyInflated(file).size(), (540u * 4 + 1) * 960u);
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{7, 257}, std::pair{1, 1000}}) {
        Image small(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                small.Set(x, y, {uint8_t(x * 40), uint8_t(y), uint8_t(y * 7), 255});
        const std::vector<unsigned char> png = PngWriter::Encode(small);
        EXPECT_EQ(StrictlyInflated(png).size(), size_t(w * 4 + 1) * size_t(h)) << w << "x" << h;
        auto back = Texture2D::DecodePng(png.data(), png.size(), "small");
        ASSERT_NE(back, nullptr) << w << "x" << h;
        for (int y = 0; y < h; ++y) // the texture keeps the bottom row first
            ASSERT_EQ(std::memcmp(back->rawData() + size_t(h - 1 - y) * size_t(w) * 4,
                                  small.data() + size_t(y) * size_t(w) * 4, size_t(w) * 4),
                      0)
                << w << "x" << h << " row " << y;
    }
    std::string error;
    auto t = Texture2D::LoadPng(path, &error);
    ASSERT_NE(t, nullptr) << error;
    ASSERT_EQ(t->width(), 540);
    ASSERT_EQ(t->height(), 960);
    size_t different = 0;
    for (int y = 0; y < 960; ++y) // the texture keeps the bottom row first
        different += std::memcmp(t->rawData() + size_t(959 - y) * 540 * 4,
                                 image.data() + size_t(y) * 540 * 4, 540 * 4) != 0;
    EXPECT_EQ(different, 0u) << "rows that came back changed";
}

TEST_F(TextureFiles, PngWriterWritesExactlyTheRequestedSize) {
    const auto path = (dir / "sized.png").string();
    Image image(270, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 270; ++x)
            image.Set(x, y, {200, 100, 50, 255});
    }
    ASSERT_TRUE(PngWriter::Write(path, image, 540, 960));
    auto t = Texture2D::LoadPng(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 540);
    EXPECT_EQ(t->height(), 960);
    EXPECT_NEAR(t->GetPixel(300, 500).g, 100 / 255.0f, 1e-6f);

    std::string error;
    EXPECT_FALSE(PngWriter::Write(path, image, 0, 960, &error));
    EXPECT_NE(error.find("bad size"), std::string::npos);
    EXPECT_FALSE(PngWriter::Write((dir / "no-such-dir" / "x.png").string(), image, &error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

// The run writes its screenshot on a worker thread, where nothing may log: the failures come back
// only as the message, naming the file, and a good write gives the file Write gives.
TEST_F(TextureFiles, PngWriterWritesSilentlyOffTheMainThread) {
    Image image(270, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 270; ++x)
            image.Set(x, y, {uint8_t(x), uint8_t(y), 50, 255});
    }
    engine::LogCapture capture;
    struct Case {
        const char* what;
        std::string path;
        const Image* image;
        int width, height;
        const char* named; // in the message; null when it must succeed
    };
    const Image empty;
    const Case cases[] = {
        {"resized", (dir / "quiet.png").string(), &image, 540, 960, nullptr},
        {"bad size", (dir / "bad.png").string(), &image, 540, 0, "bad size"},
        {"empty image", (dir / "empty.png").string(), &empty, 540, 960, "empty"},
        {"missing folder", (dir / "no-such-dir" / "y.png").string(), &image, 540, 960, "y.png"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool written = PngWriter::WriteSilently(c.path, *c.image, c.width, c.height, &error);
        EXPECT_EQ(written, c.named == nullptr) << c.what;
        if (c.named) {
            EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        }
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);

    const auto loud = (dir / "loud.png").string();
    ASSERT_TRUE(PngWriter::Write(loud, image, 540, 960));
    std::ifstream a(cases[0].path, std::ios::binary), b(loud, std::ios::binary);
    const std::string quietBytes{std::istreambuf_iterator<char>(a), {}};
    const std::string loudBytes{std::istreambuf_iterator<char>(b), {}};
    EXPECT_FALSE(quietBytes.empty());
    EXPECT_EQ(quietBytes, loudBytes);
}

// The mip chain is made on the CPU: each level the 2 x 2 average of the one above, clamped at
// odd edges, down to one texel; an edited band of rows gives the chain a full build gives.
TEST(Texture2D, MipChainAveragesTwoByTwoDownToOneTexel) {
    Texture2D t(4, 2);
    const uint8_t reds[8] = {0, 40, 100, 200, 20, 60, 255, 255}; // bottom row first
    for (int i = 0; i < 8; ++i)
        t.rawData()[4 * i] = reds[i];
    t.BuildMipRows(0, t.height());
    ASSERT_EQ(t.mipLevels().size(), 2u);
    EXPECT_EQ(t.mipWidth(1), 2);
    EXPECT_EQ(t.mipHeight(1), 1);
    EXPECT_EQ(t.mipLevels()[0][0], 30);  // (0 + 40 + 20 + 60) / 4
    EXPECT_EQ(t.mipLevels()[0][4], 203); // (100 + 200 + 255 + 255 + 2) / 4, rounded
    EXPECT_EQ(t.mipLevels()[1][0], 117); // (30 + 203 + 30 + 203 + 2) / 4
    EXPECT_EQ(t.mipLevels()[1].size(), 4u);

    Texture2D odd(3, 1, TextureFormat::Alpha8);
    odd.rawData()[0] = 10;
    odd.rawData()[1] = 30;
    odd.rawData()[2] = 250; // dropped with the odd column, as level 1 is 1 x 1
    odd.BuildMipRows(0, 1);
    ASSERT_EQ(odd.mipLevels().size(), 1u);
    EXPECT_EQ(odd.mipLevels()[0], std::vector<uint8_t>{20});

    // One texel wide: each level repeats its only column.
    Texture2D column(1, 4, TextureFormat::Alpha8);
    const uint8_t values[4] = {10, 30, 50, 250};
    std::copy_n(values, 4, column.rawData());
    column.BuildMipRows(0, 4);
    ASSERT_EQ(column.mipLevels().size(), 2u);
    EXPECT_EQ(column.mipLevels()[0], (std::vector<uint8_t>{20, 150}));
    EXPECT_EQ(column.mipLevels()[1], std::vector<uint8_t>{85});
}

TEST(Texture2D, AnEditedBandOfRowsGivesTheChainOfAFullBuild) {
    Texture2D edited(64, 48), fresh(64, 48);
    for (size_t i = 0; i < size_t(64 * 48 * 4); ++i)
        edited.rawData()[i] = uint8_t((i * 2654435761u) >> 24);
    edited.BuildMipRows(0, edited.height());
    for (int x = 0; x < 64; ++x) // a glyph-like band at rows 37..40
        for (int y = 37; y < 41; ++y)
            edited.SetPixel(x, y, Color(1.0f, 0.5f, 0.25f, float(x) / 64.0f));
    edited.BuildMipRows(37, 41);
    std::copy(edited.rawData(), edited.rawData() + 64 * 48 * 4, fresh.rawData());
    fresh.BuildMipRows(0, fresh.height());
    ASSERT_EQ(edited.mipLevels().size(), 6u); // 32x24 down to 1x1
    EXPECT_EQ(edited.mipLevels(), fresh.mipLevels());
}

// Without a context nothing is ever sent, so a picture is decoded only when something reads it;
// the file is read once, at load.
TEST_F(TextureFiles, WithoutAContextAPictureIsDecodedWhenFirstRead) {
    if (GlContext::IsAlive()) GTEST_SKIP() << "a context was opened earlier in this process";
    const auto path = dir / "later.png";
    ASSERT_TRUE(PngWriter::Write(path.string(), Sample()));
    std::string error;
    auto t = Texture2D::LoadPng(path.string(), &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width(), 3); // from the header
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->pixelsLoaded());
    std::filesystem::remove(path);
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_TRUE(t->pixelsLoaded());
    EXPECT_TRUE(t->LoadPixels(&error)) << error;
    EXPECT_EQ(t->GetPixel(2, 1), Color(0, 0, 1, 1));
}

// A stream that only decoding finds wrong: the load gives the size, the first read of the
// pixels reports the file once and leaves them transparent, and a full decode (or the asset
// check) refuses the file.
TEST_F(TextureFiles, DamagedPixelDataIsReportedOnceWhenDecoded) {
    const auto path = dir / "stream.png";
    WriteBytes(path, WithBadStream(PngWriter::Encode(Sample())));
    LogCapture capture;
    std::string error;
    auto t = Texture2D::LoadPng(path.string(), &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(t->GetPixel(0, 1), Color(0, 0, 0, 0));
    EXPECT_FALSE(t->LoadPixels(&error));
    EXPECT_NE(error.find(path.string() + ": damaged PNG data"), std::string::npos) << error;
    EXPECT_EQ(t->GetPixels(), std::vector<Color>(6, Color(0, 0, 0, 0)));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

    const std::vector<unsigned char> bytes = ReadBytes(path);
    error.clear();
    EXPECT_EQ(Texture2D::DecodePng(bytes.data(), bytes.size(), "stream.png", &error), nullptr);
    EXPECT_NE(error.find("stream.png: damaged PNG data"), std::string::npos) << error;

    RegisterEngineTypes();
    Resources::SetRoots({dir});
    error.clear();
    EXPECT_FALSE(Resources::CheckAssetFile(path, "stream", error));
    EXPECT_NE(error.find("stream.png: damaged PNG data"), std::string::npos) << error;
    Resources::Clear();
    Resources::SetRoots({});
}

namespace {

class TextureDecoding : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        rendertest::RenderFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("woodcurl-texture-decoding-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A width x height picture of distinct pixels written as a PNG file, and its pixels bottom
    // row first, as a texture keeps them.
    std::string WritePicture(const std::string& file, int width, int height, int seed,
                             std::vector<uint8_t>* bottomUp = nullptr) {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.Set(x, y,
                          {uint8_t(x * 7 + seed), uint8_t(y * 3), uint8_t(seed * 20),
                           uint8_t(255 - (x + y) % 7)});
        const auto path = (dir / file).string();
        EXPECT_TRUE(PngWriter::Write(path, image));
        if (bottomUp) {
            bottomUp->resize(size_t(width) * size_t(height) * 4);
            for (int y = 0; y < height; ++y)
                std::memcpy(&(*bottomUp)[size_t(height - 1 - y) * size_t(width) * 4],
                            image.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
        }
        return path;
    }

    // What the GPU holds at one level of a texture, rows bottom first.
    static std::vector<uint8_t> ReadLevel(uint32_t handle, int level, int width, int height) {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, level);
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else {
            ADD_FAILURE() << "level " << level << " cannot be read back";
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    // The pixels and every level of the chain the GPU holds are those of `bottomUp`.
    static void ExpectOnGpu(Texture2D& t, const std::vector<uint8_t>& bottomUp) {
        const uint32_t handle = t.Bind(0);
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(ReadLevel(handle, 0, t.width(), t.height()), bottomUp);
        Texture2D rebuilt(t.width(), t.height());
        std::copy(bottomUp.begin(), bottomUp.end(), rebuilt.rawData());
        rebuilt.BuildMipRows(0, rebuilt.height());
        for (size_t k = 0; k < rebuilt.mipLevels().size(); ++k) {
            const int level = int(k) + 1;
            EXPECT_EQ(ReadLevel(handle, level, t.mipWidth(level), t.mipHeight(level)),
                      rebuilt.mipLevels()[k])
                << "level " << level;
        }
    }

    std::filesystem::path dir;
};

} // namespace

// With a context the pictures decode on the pool from their load on; binding one (as a draw
// does) waits for it, whether its worker is done, busy with it or has not started it yet.
TEST_F(TextureDecoding, ABindWaitsForItsPictureWhereverItsDecodingIs) {
    constexpr int kPictures = 12;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<std::vector<uint8_t>> pictures(kPictures);
    for (int i = 0; i < kPictures; ++i) {
        const std::string path =
            WritePicture("p" + std::to_string(i) + ".png", 96 + i, 64, i, &pictures[size_t(i)]);
        std::string error;
        textures.push_back(Texture2D::LoadPng(path, &error));
        ASSERT_NE(textures.back(), nullptr) << error;
    }
    std::filesystem::remove_all(dir);
    for (int i = kPictures - 1; i >= 0; --i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        Texture2D& t = *textures[size_t(i)];
        // What went up is the picture, and the chain its worker made is the one it gives.
        ExpectOnGpu(t, pictures[size_t(i)]);
        EXPECT_EQ(t.width(), 96 + i);
        // Pixel (x, y) from the bottom is picture row 63 - y.
        const Color c = t.GetPixel(5, 60);
        EXPECT_EQ(c, Color(uint8_t(35 + i) / 255.0f, 9 / 255.0f, uint8_t(i * 20) / 255.0f,
                           uint8_t(255 - (5 + 3) % 7) / 255.0f));
    }
}

// A picture drawn and never read lets its pixels and chain go once the GPU has them; a later
// read, or an upload of the whole again (a lost context does one), decodes the file's bytes
// again to the same pixels, even with the file gone.
TEST_F(TextureDecoding, APictureOnlyDrawnLetsItsPixelsGoAndGetsThemBackExactly) {
    std::vector<uint8_t> picture;
    const std::string path = WritePicture("drawn.png", 40, 24, 3, &picture);
    auto t = Texture2D::LoadPng(path);
    ASSERT_NE(t, nullptr);
    std::filesystem::remove(path);
    ExpectOnGpu(*t, picture);
    EXPECT_FALSE(t->pixelsLoaded());
    EXPECT_TRUE(t->mipLevels().empty());
    EXPECT_FALSE(t->keepsPixels());

    // Sent whole again: from the file's bytes, and let go again.
    t->Apply();
    ExpectOnGpu(*t, picture);
    EXPECT_FALSE(t->pixelsLoaded());
    t->ApplyRows(3, 9);
    ExpectOnGpu(*t, picture);
    EXPECT_FALSE(t->pixelsLoaded());
    t->filterMode = FilterMode::Point;
    t->Bind(0); // a filter's change sends nothing
    EXPECT_FALSE(t->pixelsLoaded());
    t->filterMode = FilterMode::Trilinear; // the chain is needed again
    ExpectOnGpu(*t, picture);
    EXPECT_FALSE(t->pixelsLoaded());

    // Read once, kept from then on.
    const Texture2D& read = *t;
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), read.rawData()));
    EXPECT_TRUE(t->keepsPixels());
    t->Apply();
    ExpectOnGpu(*t, picture);
    EXPECT_TRUE(t->pixelsLoaded());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), read.rawData()));
}

// Whatever reads or edits the pixels before the first upload keeps them after it, edits and
// all; so does a picture made in memory.
TEST_F(TextureDecoding, PixelsAskedForBeforeTheUploadAreKept) {
    std::vector<uint8_t> picture;
    const std::string path = WritePicture("asked.png", 16, 8, 5, &picture);
    struct Case {
        const char* reader;
        std::function<void(Texture2D&)> read;
        bool edits;
    };
    const Case cases[] = {
        {"LoadPixels", [](Texture2D& t) { EXPECT_TRUE(t.LoadPixels()); }, false},
        {"GetPixel", [](Texture2D& t) { (void)t.GetPixel(1, 1); }, false},
        {"GetPixels", [](Texture2D& t) { EXPECT_EQ(t.GetPixels().size(), 128u); }, false},
        {"GetPixelBilinear", [](Texture2D& t) { (void)t.GetPixelBilinear(0.5f, 0.5f); }, false},
        {"rawData to read", [](Texture2D& t) { (void)std::as_const(t).rawData(); }, false},
        {"BuildMipRows", [](Texture2D& t) { t.BuildMipRows(0, t.height()); }, false},
        {"SetPixel", [](Texture2D& t) { t.SetPixel(0, 0, Color::white()); }, true},
        {"rawData to write", [](Texture2D& t) { std::fill_n(t.rawData(), 4, uint8_t(255)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        auto t = Texture2D::LoadPng(path);
        ASSERT_NE(t, nullptr);
        c.read(*t);
        EXPECT_TRUE(t->keepsPixels());
        std::vector<uint8_t> expected = picture;
        if (c.edits) expected[0] = expected[1] = expected[2] = expected[3] = 255;
        ExpectOnGpu(*t, expected);
        EXPECT_TRUE(t->pixelsLoaded());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::as_const(*t).rawData()));
    }
    Texture2D made(4, 4);
    EXPECT_TRUE(made.keepsPixels());
    made.Bind(0);
    EXPECT_TRUE(made.pixelsLoaded());
}

// A picture whose data only decoding finds damaged is drawn transparent, reported once, and
// keeps its (transparent) pixels rather than decoding and reporting at every upload.
TEST_F(TextureDecoding, ADamagedPictureIsReportedOnceHoweverOftenItIsSent) {
    const auto path = dir / "stream.png";
    WriteBytes(path, WithBadStream(PngWriter::Encode(Sample())));
    LogCapture capture;
    auto t = Texture2D::LoadPng(path.string());
    ASSERT_NE(t, nullptr);
    ExpectOnGpu(*t, std::vector<uint8_t>(3 * 2 * 4, 0));
    t->Apply();
    ExpectOnGpu(*t, std::vector<uint8_t>(3 * 2 * 4, 0));
    EXPECT_TRUE(t->pixelsLoaded());
    EXPECT_TRUE(t->keepsPixels());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// Pixels changed between the decoding and the first upload go up with a chain of their own, not
// the one the worker made of the file.
TEST_F(TextureDecoding, PixelsEditedBeforeTheFirstUploadSendTheirOwnChain) {
    const auto path = (dir / "black.png").string();
    Image black(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            black.Set(x, y, {0, 0, 0, 255});
    ASSERT_TRUE(PngWriter::Write(path, black));
    struct Case {
        const char* edit;
        std::function<void(Texture2D&)> apply;
    };
    const Case cases[] = {
        {"SetPixels", [](Texture2D& t) { t.SetPixels(std::vector<Color>(64, Color::white())); }},
        {"rawData", [](Texture2D& t) { std::fill_n(t.rawData(), 64 * 4, uint8_t(255)); }},
        {"Resize", [](Texture2D& t) { t.Resize(16, 8); }}, // the new half is transparent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto t = Texture2D::LoadPng(path);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->LoadPixels());
        ASSERT_FALSE(t->mipLevels().empty()); // made by the worker
        c.apply(*t);
        t->Bind(0);
        Texture2D rebuilt(t->width(), t->height());
        const Texture2D& read = *t;
        std::copy_n(read.rawData(), size_t(t->width()) * size_t(t->height()) * 4,
                    rebuilt.rawData());
        rebuilt.BuildMipRows(0, rebuilt.height());
        EXPECT_EQ(t->mipLevels(), rebuilt.mipLevels());
    }
    std::filesystem::remove_all(dir);
}
