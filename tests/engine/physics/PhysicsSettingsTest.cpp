/*
 * Loads project settings from small JSON files and checks the layer names and the ignore matrix
 * they produce. Each test writes its text to a directory of its own, calls the loader and then
 * asks LayerMask and Physics what changed. Both keep global state, so the fixture resets them
 * before and after each test. The rejection tests also require that a bad file leaves that state
 * untouched, even if parts of it are valid.
 */
#include "PhysicsFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class PhysicsSettingsTest : public ::testing::Test {
protected:
    PhysicsSettingsTest() {
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one process.
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("woodcurl-physics-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        LayerMask::ResetNames();
        Physics::ResetLayerCollisionMatrix();
    }
    ~PhysicsSettingsTest() override {
        LayerMask::ResetNames();
        Physics::ResetLayerCollisionMatrix();
        // With an error code remove_all reports trouble there instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = dir / "ProjectSettings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a loader opens it. A second call replaces the first text, as the file name is fixed.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir;
};

TEST_F(PhysicsSettingsTest, ReadsLayerNamesAndTheIgnoreMatrix) {
    // The pairs mix names with a plain number, and the "audio" section belongs to someone else and
    // must not be an error.
    const auto file = Write(R"({
        "layers": {"8": "Chisel", "9": "Spiral"},
        "collisionMatrix": {"ignore": [["Chisel", "Spiral"], ["Spiral", "Spiral"], [8, "Default"]]},
        "audio": {"volume": 1}
    })");
    std::string error;
    ASSERT_TRUE(LoadPhysicsSettings(file, &error)) << error;
    EXPECT_EQ(LayerMask::NameToLayer("Chisel"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Spiral");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    // A pair is listed once but holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    // Ignoring Spiral against itself must not spread to Chisel, and pairs not listed keep
    // colliding.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));

    // Sections are optional: an empty file changes nothing.
    ASSERT_TRUE(LoadPhysicsSettings(Write("{}"), &error)) << error;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
}

// One unusable file and a piece of the error text it must produce.
struct BadCase {
    const char* name;
    const char* text; // null: no file at all
    const char* message;
};
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadSettingsTest : public PhysicsSettingsTest,
                        public ::testing::WithParamInterface<BadCase> {};

// Several files name layer 8 "Chisel" correctly before the mistake, so a loader that applied
// entries as it read them would be caught by the checks below.
TEST_P(BadSettingsTest, IsRejectedWithTheFileAndFieldAndChangesNothing) {
    const BadCase& c = GetParam();
    const auto file = c.text ? Write(c.text) : dir / "Missing.json";
    LogCapture capture;
    std::string error;
    EXPECT_FALSE(LoadPhysicsSettings(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.message));
    EXPECT_EQ(LayerMask::NameToLayer("Chisel"), -1) << "nothing applied";
    // Two cases mention layer 0 in the ignore list: the valid pair [0, 0] before an unknown name,
    // and a list of three. Neither may leave a mark.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
    EXPECT_FALSE(LoadPhysicsSettings(file, nullptr)) << "an error string is optional";
}

// The messages give the path of the faulty entry, with list positions counted from 0: "ignore/1"
// is the second pair. The taken name relies on "Water" being layer 4 after the names are reset.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(
        BadCase{"Missing", nullptr, "cannot open"},
        BadCase{"NotJson", "{\"layers\": ", "is not valid JSON"},
        BadCase{"NotAnObject", "[1, 2]", "expected an object"},
        BadCase{"LayersNotObject", R"({"layers": ["Chisel"]})", "\"layers\" must be an object"},
        BadCase{"LayerOutOfRange", R"({"layers": {"8": "Chisel", "32": "Far"}})",
                "\"32\" is not a layer number"},
        BadCase{"LayerNotNumber", R"({"layers": {"8": "Chisel", "x": "Far"}})",
                "\"x\" is not a layer number"},
        BadCase{"NameNotString", R"({"layers": {"8": "Chisel", "9": 3}})",
                "\"layers/9\" must be a non-empty name"},
        BadCase{"NameTaken", R"({"layers": {"8": "Chisel", "9": "Water"}})",
                "already names layer 4"},
        BadCase{"IgnoreNotList",
                R"({"layers": {"8": "Chisel"}, "collisionMatrix": {"ignore": "Chisel"}})",
                "\"collisionMatrix/ignore\" must be a list"},
        BadCase{"PairOfThree",
                R"({"layers": {"8": "Chisel"}, "collisionMatrix": {"ignore": [[0, 0, 0]]}})",
                "\"collisionMatrix/ignore/0\" must be a pair"},
        BadCase{"UnknownLayer",
                R"({"layers": {"8": "Chisel"},
                    "collisionMatrix": {"ignore": [[0, 0], ["Chisel", "Nope"]]}})",
                "\"collisionMatrix/ignore/1\": \"Nope\" is not a known layer"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
