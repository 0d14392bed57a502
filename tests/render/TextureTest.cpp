#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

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
    // A header that claims 100000 x 1 pixels (stb does not check the CRC).
    std::vector<unsigned char> huge = png;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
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
        {"huge.png", huge, true, "outside 1..8192"},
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
