// Sprite atlases: the Icons atlas the build packs from assets/sprites/Icons/, and the packing
// tool itself run on folders of pictures made here.
#include "SceneFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pixels of border on each side of a packed sprite. It has to agree with the packing tool: the
// size cases at the end of the file rest on it, as 2044 + 2 * 2 is exactly 2048.
constexpr int kPadding = 2;

using Rgba = std::array<uint8_t, 4>;

// A texture pixel with y counted from the bottom row, as sprite rects count it.
Rgba TexturePixel(const Texture2D& texture, int x, int y) {
    // Four bytes a pixel, row after row: in a texture 8 wide, pixel (3, 2) starts at byte (2 * 8 +
    // 3) * 4 = 76. Nothing here checks the range, so callers settle sizes and rects before they
    // loop over pixels.
    const uint8_t* p = texture.rawData() + (size_t(y) * size_t(texture.width()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// `v & (v - 1)` clears the lowest set bit, which leaves zero only if it was the sole one: 128 &
// 127 is 0, while 96 & 95 is 64. Zero would pass that test too, hence `v > 0`.
bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// A file that cannot be opened gives an empty string, not an error, so two missing files would
// compare equal; a caller has to check for emptiness where that matters.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sprite's rect and its padding lie inside the texture, and no two padded rects share a
// pixel, so filtering at one sprite's edge never reaches another.
void ExpectPaddedRectsApart(const std::map<std::string, std::shared_ptr<Sprite>>& sprites,
                            const Texture2D& texture) {
    for (auto a = sprites.begin(); a != sprites.end(); ++a) {
        const Rect r = a->second->rect;
        // A 16x16 sprite at (2, 2) becomes a 20x20 rect at (0, 0), so a sprite may sit no closer
        // than the padding to the texture's border.
        const Rect padded(r.x - kPadding, r.y - kPadding, r.width + 2 * kPadding,
                          r.height + 2 * kPadding);
        EXPECT_GE(padded.xMin(), 0) << a->first;
        EXPECT_GE(padded.yMin(), 0) << a->first;
        EXPECT_LE(padded.xMax(), float(texture.width())) << a->first;
        EXPECT_LE(padded.yMax(), float(texture.height())) << a->first;
        // Starting after `a` compares each pair once and keeps a sprite from being tested against
        // itself.
        for (auto b = std::next(a); b != sprites.end(); ++b) {
            const Rect o = b->second->rect;
            const Rect otherPadded(o.x - kPadding, o.y - kPadding, o.width + 2 * kPadding,
                                   o.height + 2 * kPadding);
            EXPECT_FALSE(padded.Overlaps(otherPadded)) << a->first << " and " << b->first;
        }
    }
}

// The build's picture of one icon before packing.
fs::path RasterFile(const std::string& name) {
    // The rasters lie in a folder beside the binary folder, outside both resource roots, so the
    // tests open them by path with `LoadPng` and not through `Resources`.
    return fs::path(WOODCURL_BIN_DIR) / ".." / "sprites-raster" / "Icons" / (name + ".png");
}

// --- The Icons atlas of the game's content -------------------------------------------------

class AtlasIcons : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        Resources::SetRoots(
            {fs::path(WOODCURL_SOURCE_DIR) / "assets", fs::path(WOODCURL_BIN_DIR) / "generated"});
        // The names come from the SVG sources and not from the generated cuts, so an icon that the
        // build left out fails the test instead of going unnoticed.
        for (const auto& entry :
             fs::directory_iterator(fs::path(WOODCURL_SOURCE_DIR) / "assets/sprites/Icons")) {
            if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
        }
        // A directory is listed in no fixed order; sorting keeps the order of checks and failures
        // the same between machines.
        std::sort(names.begin(), names.end());
    }
    void TearDown() override { Resources::Clear(); }

    World world;
    std::vector<std::string> names;
};

TEST_F(AtlasIcons, EveryIconIsACutOfOneSharedAtlasWithItsOwnPixels) {
    ASSERT_FALSE(names.empty());
    // `Resources` is given two roots, so the file is checked by its path first: the atlas has to
    // be in the build's output.
    ASSERT_TRUE(fs::is_regular_file(fs::path(WOODCURL_BIN_DIR) / "generated/sprites/Icons.png"));
    auto atlas = Resources::Load<Texture2D>("sprites/Icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(IsPowerOfTwo(atlas->width()) && IsPowerOfTwo(atlas->height()))
        << atlas->width() << "x" << atlas->height();

    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::is_regular_file(fs::path(WOODCURL_BIN_DIR) / "generated/sprites/Icons" /
                                        (name + ".json")));
        auto sprite = Resources::Load<Sprite>("sprites/Icons/" + name);
        ASSERT_NE(sprite, nullptr);
        // This compares pointers, so an equal picture loaded as a second texture would fail.
        EXPECT_EQ(sprite->texture, atlas) << "every cut draws from the one atlas texture";
        EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);

        // The cut holds exactly the rasterised SVG, upright.
        std::string error;
        auto raster = Texture2D::LoadPng(RasterFile(name).string(), &error);
        ASSERT_NE(raster, nullptr) << error;
        const Rect r = sprite->rect;
        // Equal sizes are asserted before the pixel loop, which walks the raster's width and
        // height in both textures; with a smaller cut it would run on into the padding or a
        // neighbour.
        ASSERT_EQ(r.width, float(raster->width()));
        ASSERT_EQ(r.height, float(raster->height()));
        // Mismatches are counted and reported once, as an expectation per pixel would flood the
        // log. Both textures count rows from the bottom, so the same `y` serves both.
        int mismatches = 0;
        for (int y = 0; y < raster->height(); ++y)
            for (int x = 0; x < raster->width(); ++x)
                mismatches +=
                    TexturePixel(*atlas, int(r.x) + x, int(r.y) + y) != TexturePixel(*raster, x, y);
        EXPECT_EQ(mismatches, 0);

        // Every icon is drawn solid at its middle, in its own colour.
        const int cx = int(r.x + r.width / 2), cy = int(r.y + r.height / 2);
        const Rgba centre = TexturePixel(*atlas, cx, cy);
        EXPECT_GT(centre[3], 230) << "transparent at the middle of the cut";
        EXPECT_EQ(centre, TexturePixel(*raster, raster->width() / 2, raster->height() / 2));
        sprites[name] = sprite;
    }
    // This runs after the loop because it needs the full set of cuts to compare them pair by pair.
    ExpectPaddedRectsApart(sprites, *atlas);
}

// The icons drawn in a row by sprite renderers, about one screen pixel per texel: each shows
// its own picture where it stands, not a neighbour's part of the atlas.
class AtlasIconsDrawn : public rendertest::SceneFixture {
protected:
    void SetUp() override {
        // The picture's size is set before the base SetUp, so whatever that prepares from it sees
        // the wide, low format the row of icons needs.
        width = 800;
        height = 128;
        SceneFixture::SetUp();
        Resources::SetRoots(
            {fs::path(WOODCURL_SOURCE_DIR) / "assets", fs::path(WOODCURL_BIN_DIR) / "generated"});
    }
    void TearDown() override {
        // The scene is taken down before the resources it draws with, the reverse of the order in
        // SetUp.
        SceneFixture::TearDown();
        Resources::Clear();
    }
};

TEST_F(AtlasIconsDrawn, EachIconShowsItsOwnColourWhereItStands) {
    const char* icons[] = {"Coin", "Star", "Heart", "Lock", "Check", "Play", "Gear"};
    Camera& camera = AddCamera(Vector3(0, 0, -1.1f), Vector3::zero());
    camera.backgroundColor = Color(0.1f, 0.1f, 0.15f, 1);
    std::vector<std::pair<GameObject*, Rgba>> drawn;
    // Seven icons 1.1 apart run from -3.3 to -3.3 + 6 * 1.1 = 3.3, which centres the row on the
    // camera. Another icon in the list needs a new start and perhaps a wider picture.
    float x = -3.3f;
    for (const char* name : icons) {
        SCOPED_TRACE(name);
        auto sprite = Resources::Load<Sprite>(std::string("sprites/Icons/") + name);
        ASSERT_NE(sprite, nullptr);
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(Vector3(x, 0, 0));
        go.AddComponent<SpriteRenderer>().sprite = sprite;
        std::string error;
        auto raster = Texture2D::LoadPng(RasterFile(name).string(), &error);
        ASSERT_NE(raster, nullptr) << error;
        // The expected colour comes from the raster, not from the atlas, so a cut that points at
        // the wrong place cannot confirm itself.
        drawn.push_back({&go, TexturePixel(*raster, raster->width() / 2, raster->height() / 2)});
        x += 1.1f;
    }
    const Image image = RenderScene();
    Keep(image, "atlas_icons");
    for (const auto& [go, colour] : drawn) {
        const auto [px, py] = PixelOf(camera, go->transform().position());
        // The drawn pixel has gone through filtering and rounding, so a small difference is
        // allowed where the tests on texture bytes demand equality.
        EXPECT_LE(Diff(image.At(px, py), colour[0], colour[1], colour[2]), 8) << go->name;
    }
}

// --- The packing tool --------------------------------------------------------------------

struct ToolResult {
    // Stays -1 when the pipe cannot be opened or the tool dies by a signal, so neither passes for
    // the 0 or 1 the tests expect.
    int exitCode = -1;
    std::string output;
};

// Each test gets folders of its own: test cases may run in parallel processes.
class AtlasTool : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        // The pid separates processes and the test's name separates tests within one process;
        // leftovers under the same name are removed before use.
        root = fs::temp_directory_path() /
               ("woodcurl-atlas-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "in");
        // With `root` as the only resource root, `sprites/Pack` resolves to the files that Pack
        // writes below it.
        Resources::SetRoots({root});
    }
    void TearDown() override {
        Resources::Clear();
        fs::remove_all(root);
    }

    // A picture whose every pixel differs from its neighbours: red tells the sprite, green
    // the column, blue the row (from the top), so a shifted, flipped or mixed-up copy shows.
    Image Pattern(int index, int w, int h) {
        // Red is 40 + 25 * index and must fit a byte: index 7, the last in `kSprites`, gives 215,
        // and from index 9 on it would wrap. `std::max(w - 1, 1)` avoids dividing by zero for a
        // sprite one pixel wide or high. Alpha drops by one per sprite, so a copy that forces full
        // opacity shows as well.
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.Set(x, y,
                          {uint8_t(40 + 25 * index), uint8_t(x * 255 / std::max(w - 1, 1)),
                           uint8_t(y * 255 / std::max(h - 1, 1)), uint8_t(255 - index)});
        return image;
    }
    // `name` may hold a subfolder, as "Sub/Square" does, which is why the parent folder is
    // created. A failed write is recorded but the path is still returned.
    fs::path WritePng(const std::string& name, const Image& image) {
        const fs::path file = root / "in" / (name + ".png");
        fs::create_directories(file.parent_path());
        std::string error;
        EXPECT_TRUE(PngWriter::Write(file.string(), image, &error)) << error;
        return file;
    }
    // Writes the bytes as they are under a .png name, to make files that are no proper picture. It
    // creates no folder, so `name` must lie directly in `in`.
    fs::path WriteBytes(const std::string& name, const std::string& bytes) {
        const fs::path file = root / "in" / (name + ".png");
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Packs `inputs` into <root>/sprites/<atlas>.png and <root>/sprites/<atlas>/.
    ToolResult Pack(const std::vector<fs::path>& inputs, const std::string& atlas = "Pack") {
        // Single quotes keep spaces and other shell characters in a path literal; the path itself
        // must contain no single quote.
        auto quote = [](const fs::path& p) { return "'" + p.string() + "'"; };
        // For the atlas "Pack" the picture goes to sprites/Pack.png, the cuts below sprites/Pack/,
        // and each cut names its texture as @sprites/Pack. `--root` is what cut names are relative
        // to: in/Sub/Square.png yields the cut Sub/Square.json.
        std::string command = quote(fs::path(WOODCURL_BIN_DIR) / "woodcurl_atlas") + " --atlas " +
                              quote(root / "sprites" / (atlas + ".png")) + " --cuts " +
                              quote(root / "sprites" / atlas) + " --texture @sprites/" + atlas +
                              " --root " + quote(root / "in");
        for (const fs::path& input : inputs)
            command += " " + quote(input);
        ToolResult result;
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return result;
        char buffer[512];
        // fread returns 0 at the end of the output, which ends the loop. The pipe is drained
        // before pclose, so a long message is neither lost nor cuts the tool short.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            result.output.append(buffer, n);
        const int status = pclose(pipe);
        // pclose gives a wait status and not the exit code, so it has to be unpacked before it is
        // compared with 0 or 1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // Sources go to `in` and the tool's results to `sprites`, so a test can clear or inspect
    // either side by itself.
    fs::path root;
};

// Sizes that stress a shelf packer: a single pixel, a sliver each way, equal heights that
// must come out in name order, one in a subfolder, and one far larger than the rest.
struct SpriteSpec {
    const char* name;
    int width, height;
};
// The position in this list is the index handed to Pattern and so sets each sprite's red; see the
// limit there before adding entries.
const SpriteSpec kSprites[] = {
    {"Dot", 1, 1}, {"Tall", 3, 40}, {"Wide", 50, 2},        {"Big", 100, 60},
    {"A", 16, 16}, {"B", 16, 16},   {"Sub/Square", 16, 16}, {"Odd", 7, 13},
};

TEST_F(AtlasTool, PacksEverySpriteWithItsEdgesExtendedIntoThePadding) {
    std::map<std::string, Image> sources;
    std::vector<fs::path> inputs;
    int index = 0;
    for (const SpriteSpec& s : kSprites) {
        // The index follows `kSprites`, while the map is walked by name later; keeping each source
        // under its name ties a cut to the right picture whatever the order.
        sources[s.name] = Pattern(index++, s.width, s.height);
        inputs.push_back(WritePng(s.name, sources[s.name]));
    }
    const ToolResult run = Pack(inputs);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto atlas = Resources::Load<Texture2D>("sprites/Pack");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(IsPowerOfTwo(atlas->width()) && IsPowerOfTwo(atlas->height()));
    EXPECT_LE(atlas->width(), 2048);
    EXPECT_LE(atlas->height(), 2048);

    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        auto sprite = Resources::Load<Sprite>("sprites/Pack/" + name);
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->texture, atlas);
        const Rect r = sprite->rect;
        ASSERT_EQ(r.width, float(source.width()));
        ASSERT_EQ(r.height, float(source.height()));
        // These bounds are asserted, not just expected, because the loop below reads the padding
        // ring too and TexturePixel would read outside the texture's bytes.
        ASSERT_GE(r.xMin() - kPadding, 0);
        ASSERT_GE(r.yMin() - kPadding, 0);
        ASSERT_LE(r.xMax() + kPadding, float(atlas->width()));
        ASSERT_LE(r.yMax() + kPadding, float(atlas->height()));
        // Inside the rect the source itself; in the padding ring its nearest edge pixel.
        int mismatches = 0;
        // The loops run from -2 to two past the size: for "Odd", 7x13, they compare 11 x 17 = 187
        // pixels.
        for (int dy = -kPadding; dy < source.height() + kPadding; ++dy) {
            for (int dx = -kPadding; dx < source.width() + kPadding; ++dx) {
                // Clamping finds the nearest source pixel: for a width of 7, columns -2 and -1 map
                // to 0, and 7 and 8 map to 6. Inside the rect it changes nothing. In a corner both
                // axes clamp, so the corner pixel is expected.
                const int sx = std::clamp(dx, 0, source.width() - 1);
                const int sy = std::clamp(dy, 0, source.height() - 1);
                // `Image` counts rows from the top and the texture from the bottom, so the row is
                // flipped: with a height of 13, `sy` 0 reads source row 12.
                const Image::Pixel want = source.At(sx, source.height() - 1 - sy);
                const Rgba got = TexturePixel(*atlas, int(r.x) + dx, int(r.y) + dy);
                mismatches += got != Rgba{want.r, want.g, want.b, want.a};
            }
        }
        EXPECT_EQ(mismatches, 0);
        sprites[name] = sprite;
    }
    ExpectPaddedRectsApart(sprites, *atlas);
}

// The layout depends on the set of sprites only; a sprite taken out loses its cut, so a stale
// cut can never point into a re-packed atlas.
TEST_F(AtlasTool, RepacksTheSameWhateverTheInputOrderAndDropsCutsOfRemovedSprites) {
    std::vector<fs::path> inputs;
    int index = 0;
    for (const SpriteSpec& s : kSprites)
        inputs.push_back(WritePng(s.name, Pattern(index++, s.width, s.height)));
    ASSERT_EQ(Pack(inputs, "First").exitCode, 0);
    // The same files in reverse order, packed under another atlas name so that both results exist
    // side by side.
    std::vector<fs::path> reversed(inputs.rbegin(), inputs.rend());
    ASSERT_EQ(Pack(reversed, "Second").exitCode, 0);
    EXPECT_EQ(ReadBytes(root / "sprites/First.png"), ReadBytes(root / "sprites/Second.png"));
    for (const SpriteSpec& s : kSprites) {
        std::string first = ReadBytes(root / "sprites/First" / (std::string(s.name) + ".json"));
        std::string second = ReadBytes(root / "sprites/Second" / (std::string(s.name) + ".json"));
        // Without this check a cut missing from both packs would be read as two empty strings.
        ASSERT_FALSE(first.empty()) << s.name;
        // A cut's JSON names its atlas, the one difference allowed between the two; swapping that
        // name lets the rest be compared byte for byte. If "First" is not in the text, replace
        // throws and the test fails.
        first.replace(first.find("First"), 5, "Second");
        EXPECT_EQ(first, second) << s.name;
    }

    // Only the list shrinks; the two PNGs stay in `in`. The tool thus has to go by its arguments
    // and not by the folder. "Square" is the stem of Sub/Square, so a cut in a subfolder is
    // covered too.
    inputs.erase(
        std::remove_if(inputs.begin(), inputs.end(),
                       [](const fs::path& p) { return p.stem() == "Big" || p.stem() == "Square"; }),
        inputs.end());
    // Packs over the earlier "First", whose stale cuts are still on disk at this point.
    ASSERT_EQ(Pack(inputs, "First").exitCode, 0);
    EXPECT_FALSE(fs::exists(root / "sprites/First/Big.json"));
    EXPECT_FALSE(fs::exists(root / "sprites/First/Sub/Square.json"));
    EXPECT_TRUE(fs::exists(root / "sprites/First/Tall.json"));
    auto atlas = Resources::Load<Texture2D>("sprites/First");
    ASSERT_NE(atlas, nullptr);
    // With padding, all eight sprites cover 8700 pixels, more than 128 x 64 = 8192, so a
    // power-of-two atlas needs at least 16384. Without "Big" and "Square" 1644 remain, and the
    // atlas must come out smaller than that.
    EXPECT_LT(atlas->width() * atlas->height(), 128 * 128) << "the big sprite is gone";
    EXPECT_NE(Resources::Load<Sprite>("sprites/First/Tall"), nullptr);
}

TEST_F(AtlasTool, RejectsBadOrOversizedPicturesNamingTheFile) {
    // A valid PNG cut short after its header: the header reads, the pixels do not.
    const std::vector<unsigned char> whole = PngWriter::Encode(Pattern(0, 8, 8));
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the size
    // readable and break off inside the next chunk.
    const std::string truncated(whole.begin(), whole.begin() + 40);

    enum class Kind { Picture, Bytes, Missing };
    // `width` and `height` count for a Picture and `bytes` for Bytes; a Missing input uses the
    // name alone.
    struct Input {
        const char* name;
        Kind kind;
        int width = 0, height = 0;
        std::string bytes;
    };
    auto picture = [](const char* name, int w, int h) {
        return Input{name, Kind::Picture, w, h, {}};
    };
    struct Case {
        const char* label;
        std::vector<Input> inputs;
        int exitCode;
        std::vector<const char*> message; // every part must appear
    };
    // A strip 2045 high needs 2045 + 4 = 2049 with its padding and fails, while 2044 fills the
    // 2048 exactly. Two squares of 1100 each fit alone, but 2200 exceeds 2048 both side by side
    // and stacked. Where no single input is to blame, the message names the atlas, Pack.png.
    const Case cases[] = {
        {"wider than the atlas",
         {picture("Small", 8, 8), picture("Banner", 2049, 1)},
         1,
         {"Banner.png", "2049x1", "2048x2048"}},
        {"fits only without its padding",
         {picture("Strip", 1, 2045)},
         1,
         {"Strip.png", "1x2045", "padding", "2048x2048"}},
        {"exactly the atlas with its padding", {picture("Strip", 1, 2044)}, 0, {}},
        {"too many to fit together",
         {picture("Left", 1100, 1100), picture("Right", 1100, 1100)},
         1,
         {"Pack.png", "do not fit together"}},
        {"not a PNG",
         {picture("Small", 8, 8), {"Notes", Kind::Bytes, 0, 0, "hello, not a picture"}},
         1,
         {"Notes.png", "not a PNG"}},
        {"damaged PNG", {{"Cut", Kind::Bytes, 0, 0, truncated}}, 1, {"Cut.png", "damaged"}},
        {"missing file", {{"Gone", Kind::Missing, 0, 0, {}}}, 1, {"Gone.png", "no such file"}},
        {"nothing to pack", {}, 1, {"Pack.png", "no sprites"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root / "in");
        // The case that succeeds leaves a Pack.png behind; without this the failing cases after it
        // would find an atlas they did not write.
        fs::remove_all(root / "sprites");
        fs::create_directories(root / "in");
        std::vector<fs::path> files;
        for (const Input& input : c.inputs) {
            switch (input.kind) {
            case Kind::Picture:
                // The picture's content is left unset, since these cases turn on its size alone.
                files.push_back(WritePng(input.name, Image(input.width, input.height)));
                break;
            case Kind::Bytes:
                files.push_back(WriteBytes(input.name, input.bytes));
                break;
            case Kind::Missing:
                // The path is passed on without a file being written, which is what makes it
                // missing.
                files.push_back(root / "in" / (std::string(input.name) + ".png"));
                break;
            }
        }
        const ToolResult run = Pack(files);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const char* part : c.message)
            EXPECT_NE(run.output.find(part), std::string::npos) << run.output;
        // Checked in both directions: the atlas must exist after exit code 0 and must not after a
        // failure.
        EXPECT_EQ(fs::exists(root / "sprites/Pack.png"), c.exitCode == 0)
            << "a failed run writes no atlas";
    }
}

} // namespace
