// The content digest a recording carries: the same files give the same digest, and any change
// of a name, a byte or the root a file sits in gives another one.
#include "engine/platform/ContentDigest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes small file trees to a temporary folder and digests them. The process id in the folder's
// name keeps test processes running at the same time apart.
class ContentDigestTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("woodcurl-digest-" + std::to_string(getpid()));
        // Clears what an interrupted run with the same process id may have left, since a stray
        // file would change a digest.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Two roots, "assets" and "generated", each a list of (relative name, bytes).
    using Files = std::vector<std::pair<std::string, std::string>>;
    std::vector<fs::path> Make(const std::string& name, const Files& assets,
                               const Files& generated) {
        std::vector<fs::path> roots = {dir / name / "assets", dir / name / "generated"};
        for (size_t r = 0; r < 2; ++r) {
            // A root is created even when its list is empty, as in the missing mesh case.
            fs::create_directories(roots[r]);
            for (const auto& [file, bytes] : r == 0 ? assets : generated) {
                fs::create_directories((roots[r] / file).parent_path());
                // Binary mode keeps \r\n as written on each platform. The temporary stream closes
                // at the end of the statement, so the bytes are written out before the digest
                // reads them.
                std::ofstream(roots[r] / file, std::ios::binary) << bytes;
            }
        }
        return roots;
    }

    fs::path dir;
};

TEST_F(ContentDigestTest, TheSameFilesGiveTheSameDigestAndEveryChangeAnother) {
    const Files assets = {{"scenes/Main.json", "{}"}, {"meshes/Cube.json", "{\"primitive\"}"}};
    const Files generated = {{"meshes/obstacles/Saw.mesh", "WCMESH\r\n1"}};
    const std::string base = ContentDigest(Make("base", assets, generated));
    EXPECT_EQ(base.rfind("fnv1a64:", 0), 0u) << base;
    // The same files lie under another folder here, so the digest must not depend on where the
    // roots are.
    EXPECT_EQ(ContentDigest(Make("same", assets, generated)), base);

    struct Case {
        const char* what;
        Files assets, generated;
    };
    const Case changes[] = {
        {"a packed mesh's byte", assets, {{"meshes/obstacles/Saw.mesh", "WCMESH\r\n2"}}},
        {"a packed mesh's name", assets, {{"meshes/obstacles/Saws.mesh", "WCMESH\r\n1"}}},
        {"a packed mesh missing", assets, {}},
        {"a file moved to the other root",
         {{"scenes/Main.json", "{}"}},
         {{"meshes/Cube.json", "{\"primitive\"}"}, {"meshes/obstacles/Saw.mesh", "WCMESH\r\n1"}}},
        {"bytes moved between files",
         {{"scenes/Main.json", "{}{"}, {"meshes/Cube.json", "\"primitive\"}"}},
         generated},
    };
    int n = 0;
    for (const Case& c : changes) {
        // Each case gets a folder of its own, so files from an earlier case cannot mix in.
        SCOPED_TRACE(c.what);
        EXPECT_NE(ContentDigest(Make("case" + std::to_string(n++), c.assets, c.generated)), base);
    }
}

} // namespace
} // namespace engine
