// Runs the woodcurl executable the way a player, a script or CI does, and reads what it wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string output; // stdout and stderr
};

Result RunGame(const std::string& args, const std::string& env = "") {
    std::string command = env + " " WOODCURL_BIN_DIR "/woodcurl " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("woodcurl-app-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir / "assets/scenes");
        Write("assets/scenes/Tiny.json", R"({"objects": [{"name": "Root"}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }
    std::string Args() const {
        return "--assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
    }
    fs::path dir;
};

TEST_F(AppRun, BadCommandLinesExitWithCode2AndOneLineNamingTheProblem) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames"},
        {"--fixed-dt -1", "--fixed-dt"},
        {"--size 540", "--size"},
        {"--log-level loud", "--log-level"},
        {"--headless=yes", "--headless takes no value"},
        {"--level 0", "--level"},
        {"--level seven", "--level"},
    };
    for (const Case& c : cases) {
        Result r = RunGame(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST_F(AppRun, HeadlessRunWritesItsReport) {
    fs::path report = dir / "r.json";
    Result r =
        RunGame("--headless --frames 600 --fixed-dt 0.016666 --scene Tiny --seed 3 --report " +
                report.string() + " " + Args());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["frames"], 600);
    EXPECT_NEAR(j["game_seconds"].get<double>(), 600 * 0.016666, 1e-3);
    EXPECT_GE(j["wall_seconds"].get<double>(), 0.0);
    EXPECT_EQ(j["scene"], "Tiny");
    EXPECT_EQ(j["exit_reason"], "frames");
    EXPECT_TRUE(fs::exists(dir / "data/prefs.sqlite"));
}

TEST_F(AppRun, MissingDisplayOrSceneFailCleanly) {
    Result noDisplay = RunGame("--frames 1 --scene Tiny " + Args(),
                               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(noDisplay.code, 2);
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
    EXPECT_FALSE(fs::exists(dir / "data")); // nothing written before giving up

    Result noScene = RunGame("--headless --frames 1 --scene Nowhere " + Args());
    EXPECT_EQ(noScene.code, 1);
    EXPECT_NE(noScene.output.find("no such scene"), std::string::npos) << noScene.output;
}

TEST_F(AppRun, ValidatorListsEveryProblemWithItsFileAndPath) {
    Write("assets/templates/Good.json", R"({"name": "Good"})");
    Write("assets/templates/Broken.json",
          R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Transform"}]},
              {"name": "B", "tag": 3}]})");
    Write("assets/scenes/Dangling.json", R"({"objects": [{"name": "X", "children": [
        {"template": "@templates/Good", "overrides": {"Missing": {"active": false}}}]}]})");
    Result r = RunGame("--validate-assets " + Args());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Broken.json at /children/1/tag: expected a string"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Broken.json at /children/0/components/0/type"), std::string::npos);
    EXPECT_NE(r.output.find("Dangling.json at /objects/0/children/0/overrides/Missing"),
              std::string::npos);
    EXPECT_NE(r.output.find("3 problems"), std::string::npos);
}

TEST_F(AppRun, DamagedProjectSettingsStopTheRunAndAreReportedByTheValidator) {
    Write("assets/ProjectSettings.json", R"({"layers": {"8": 42}})");
    Result run = RunGame("--headless --frames 1 --scene Tiny " + Args());
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("ProjectSettings.json"), std::string::npos) << run.output;
    Result check = RunGame("--validate-assets " + Args());
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.output.find("ProjectSettings.json"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("1 problem in"), std::string::npos) << check.output;
}

// --level stores the level as a save does: the run plays it, and a later run without the option
// goes on from it. From level 3 the menu waits for start, which the built-in player presses.
TEST_F(AppRun, LevelOptionStoresTheLevelLikeASave) {
    const std::string data = "--data-dir " + (dir / "data").string();
    auto run = [&](const std::string& extra) {
        fs::path report = dir / "r.json";
        Result r = RunGame("--headless --frames 150 --fixed-dt 0.016666 --seed 3 --report " +
                           report.string() + " " + data + " " + extra);
        EXPECT_EQ(r.code, 0) << r.output;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    };
    nlohmann::json first = run("--level 7");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["level"], 7);
    EXPECT_EQ(first["state"], "IDLE");
    nlohmann::json again = run("--autoplay carve");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["level"], 7);
    EXPECT_EQ(again["state"], "PLAY");
}

TEST(ShippedAssets, EveryAssetLoadsAndEveryReferenceResolves) {
    Result r = RunGame("--validate-assets");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.rfind("0 problems in", 0), 0u) << r.output;
}

} // namespace
