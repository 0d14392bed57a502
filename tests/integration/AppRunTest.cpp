// Runs the woodcurl executable the way a player, a script or CI does, and reads what it wrote.
#include "engine/storage/KeyValueStore.h"

#include "integration/Command.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using integrationtest::Result;
using integrationtest::RunCommand;

// The three parts are joined into one shell line, with env in front of the program. That prefix
// can therefore be a variable assignment such as SDL_VIDEODRIVER=x, or a wrapper such as "timeout
// 60" or "env -u DISPLAY". The trailing 2>&1 folds stderr into the captured output, so line counts
// in the tests cover both streams. Nothing is quoted here: the shell splits args at spaces, and a
// value that holds a space must bring its own quotes.
Result RunGame(const std::string& args, const std::string& env = "") {
    std::string command = env + " " WOODCURL_BIN_DIR "/woodcurl " + args + " 2>&1";
    return RunCommand(command);
}

// Gives each test a folder of its own holding a minimal assets tree with the single scene Tiny.
// Tests that play the shipped game leave out Args() and pass --data-dir alone, so the assets made
// here play no part in them.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // apart the tests that share one process.
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("woodcurl-app-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // The data folder is deliberately absent at this point: several tests look for it
        // afterwards to tell whether a refused run had already begun to write.
        fs::create_directories(dir / "assets/scenes");
        Write("assets/scenes/Tiny.json", R"({"objects": [{"name": "Root"}]})");
    }
    // remove_all deletes symlinks themselves and does not follow them, so the links and link loops
    // some tests create cannot lead it out of this folder.
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& relative, const std::string& text) {
        // An ofstream does not create missing folders, so the parents have to exist before the
        // file is opened.
        fs::create_directories((dir / relative).parent_path());
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a command that reads it can start.
        std::ofstream(dir / relative) << text;
    }
    // Both paths go in unquoted, so this relies on the temporary folder's path holding no spaces
    // or shell characters.
    std::string Args() const {
        return "--assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
    }
    // Counts newline characters, not pieces of text: "a\nb" gives 1 and an empty string gives 0. A
    // one-line message therefore has to end in a newline to count as 1.
    static int Lines(const std::string& text) {
        return int(std::count(text.begin(), text.end(), '\n'));
    }
    // What stands at `path`: "fifo", "char 1:3", "folder", "symlink", "file" or "missing".
    static std::string KindAt(const fs::path& path) {
        struct stat info {};
        // lstat describes the link itself. With stat a link would show as whatever it points to,
        // and "symlink" could not be returned.
        if (::lstat(path.c_str(), &info) != 0) return "missing";
        if (S_ISFIFO(info.st_mode)) return "fifo";
        // The device numbers are part of the answer, so a device swapped for a different one also
        // shows as a change, not just a device swapped for a file.
        if (S_ISCHR(info.st_mode))
            return "char " + std::to_string(major(info.st_rdev)) + ":" +
                   std::to_string(minor(info.st_rdev));
        if (S_ISDIR(info.st_mode)) return "folder";
        if (S_ISLNK(info.st_mode)) return "symlink";
        return S_ISREG(info.st_mode) ? "file" : "other";
    }
    fs::path dir;
};

// A run that would hang is stopped and shows as code 124.
constexpr const char* kTimeLimit = "timeout 60";

// The expected text is a substring of the message, and several cases pin just the option's name.
// The newline count does the rest: a usage text or a second complaint after the first would raise
// it above 1.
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
        {"--autoplay dance", "--autoplay needs carve or play"},
        {"--level 0", "--level"},
        {"--level seven", "--level"},
        {"--autoplay-skill 1.5", "--autoplay-skill needs a skill from 0 to 1, got '1.5'"},
        {"--autoplay-skill -0.1", "--autoplay-skill needs a skill from 0 to 1"},
        {"--autoplay-skill nan", "--autoplay-skill needs a skill from 0 to 1"},
        {"--stop-when-decided=1", "--stop-when-decided takes no value"},
    };
    for (const Case& c : cases) {
        Result r = RunGame(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

// Many of these values parse as numbers but do not survive as a usable float. 1e39 is above the
// largest float, about 3.4e38, and 1e-45 becomes the smallest denormal, which is still above zero
// and would pass a bare "greater than 0" test. 4294967296 is 2^32, one more than 32 bits hold. For
// the areas, 0,100,540,900 ends at 100 + 900 = 1000, past a height of 960.
TEST_F(AppRun, ImpossibleNumbersInOptionsExitWithCode2AndOneLine) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--safe-area nan,0,0,0", "--safe-area"},
        {"--safe-area inf,0,10,10", "--safe-area"},
        {"--safe-area 1e39,0,10,10", "--safe-area"},
        {"--safe-area 0,0,1e-45,10", "--safe-area"},
        {"--safe-area 0,0,0,960", "--safe-area"},
        {"--safe-area 0,0,541,960", "outside the 540x960 screen"},
        {"--safe-area 0,100,540,900", "outside the 540x960 screen"},
        {"--size 600x1000 --safe-area 0,0,540,1001", "outside the 600x1000 screen"},
        {"--safe-area 0,0,600,1000 --size 540x960", "outside the 540x960 screen"},
        {"--fixed-dt 1e-45", "--fixed-dt"},
        {"--fixed-dt 0.00009", "--fixed-dt"},
        {"--fixed-dt 0.34", "--fixed-dt"},
        {"--fixed-dt nan", "--fixed-dt"},
        {"--fixed-dt inf", "--fixed-dt"},
        {"--fixed-dt 1e39", "--fixed-dt"},
        {"--fixed-dt ' 0.01'", "--fixed-dt"},
        {"--frames 1e39", "--frames"},
        {"--frames 99999999999999999999", "--frames"},
        {"--frames -1", "--frames"},
        {"--seed 4294967296", "--seed"},
        {"--seed 1.5", "--seed"},
        {"--size nanx960", "--size"},
        {"--size 1e39x960", "--size"},
        {"--size 8193x960", "--size"},
    };
    for (const Case& c : cases) {
        // The tested option comes first and valid ones follow. In the --frames cases the option
        // thus appears twice, and the good value at the end must not excuse the bad one before it.
        Result r = RunGame(std::string(c.args) + " --headless --frames 1 --scene Tiny " + Args());
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    // The edges of each range are taken, whatever the order of --size and --safe-area.
    for (const char* args :
         {"--fixed-dt 0.0001", "--fixed-dt 0.3333", "--seed -2147483648",
          "--safe-area 0,0,600,1000 --size 600x1000", "--safe-area 0,40,540,880"}) {
        // An area that exactly fills the window is accepted, as with 0,0,600,1000 in 600x1000.
        // There --size comes after --safe-area, so the area can be judged only once both are
        // known; checked on sight against 540x960 it would be refused.
        Result r = RunGame(std::string(args) + " --headless --frames 1 --scene Tiny " + Args());
        EXPECT_EQ(r.code, 0) << args << ": " << r.output;
    }
}

// The first script line is valid in all cases, since 100,100 lies inside even the 200x400 window.
// The second is the bad one, which is why the message must carry the line number 2. 3.5e38 is just
// beyond the float range, and x 300 is ordinary in the default window but outside one that is 200
// wide.
TEST_F(AppRun, ScriptedPointerOutsideTheWindowStopsTheRunNamingItsLine) {
    struct Case {
        const char* line;
        const char* size;
    };
    const Case cases[] = {
        {R"({"frame": 3, "action": "down", "x": 3.5e38, "y": 300})", ""},
        {R"({"frame": 3, "action": "move", "x": -40, "y": 300})", ""},
        {R"({"frame": 3, "action": "up", "x": 300, "y": 300})", "--size 200x400"},
    };
    for (const Case& c : cases) {
        Write("input.jsonl", std::string(R"({"frame": 1, "action": "down", "x": 100, "y": 100})") +
                                 "\n" + c.line + "\n");
        // The log level is raised to warning so that ordinary progress lines do not add to the
        // single line counted below.
        Result r = RunGame("--headless --frames 10 --fixed-dt 0.016666 --scene Tiny "
                           "--log-level warning --input " +
                           (dir / "input.jsonl").string() + " " + c.size + " " + Args());
        EXPECT_EQ(r.code, 2) << c.line << ": " << r.output;
        EXPECT_NE(r.output.find("input.jsonl:2: "), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST_F(AppRun, ACohortNameFromTheSettingsFileCannotForgeALogLine) {
    Write("assets/scenes/Sdk.json",
          R"({"objects": [{"name": "Sdk", "components": [{"type": "KestrixSdk"}]}]})");
    Write("data/publisher.json", R"({"cohort": "A\n[error f0] forged\r\u001b[2J"})");
    Result r = RunGame("--headless --frames 2 --fixed-dt 0.016666 --scene Sdk " + Args());
    ASSERT_EQ(r.code, 0) << r.output;
    // This pattern is a raw string too, so it looks for a backslash followed by n: the log has to
    // print the name quoted and with its control characters spelled out.
    EXPECT_NE(r.output.find(R"(cohort "A\n[error f0] forged\r\x1b[2J")"), std::string::npos)
        << r.output;
    // Here the newline is a real one. The forged text does appear in the output, but it must not
    // stand at the start of a line, where it would read as an entry of its own.
    EXPECT_EQ(r.output.find("\n[error f0] forged"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << r.output;
}

TEST_F(AppRun, HeadlessRunWritesItsReport) {
    fs::path report = dir / "r.json";
    Result r =
        RunGame("--headless --frames 600 --fixed-dt 0.016666 --scene Tiny --seed 3 --report " +
                report.string() + " " + Args());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(report);
    // The last argument turns exceptions off, so a missing or broken report gives a discarded
    // value instead of a throw. That is why is_object is asserted before any key is read. A key
    // that is absent afterwards reads as null: comparing it fails the check, while get<double>()
    // on it throws.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["frames"], 600);
    // Game time comes from the fixed step and not from the clock: 600 steps of 0.016666 make
    // 9.9996 seconds, however fast the machine ran them.
    EXPECT_NEAR(j["game_seconds"].get<double>(), 600 * 0.016666, 1e-3);
    EXPECT_GE(j["wall_seconds"].get<double>(), 0.0);
    EXPECT_EQ(j["scene"], "Tiny");
    EXPECT_EQ(j["exit_reason"], "frames");
    EXPECT_TRUE(fs::exists(dir / "data/prefs.sqlite"));
}

TEST_F(AppRun, ReportTimesTheFirstInteractiveFrameAndTheFramesAfterIt) {
    // The game's own boot: the main menu is the first screen that takes a tap.
    const fs::path played = dir / "played.json", stopped = dir / "stopped.json";
    // Neither --assets nor --scene is given, so this is the shipped game from its first scene. No
    // --screenshot is given either, which is what the check for absent render times below depends
    // on.
    Result r = RunGame("--headless --frames 120 --fixed-dt 0.016666 --seed 3 --report " +
                       played.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json j = nlohmann::json::parse(std::ifstream(played), nullptr, false);
    ASSERT_TRUE(j.is_object());
    ASSERT_TRUE(j.contains("first_interactive_frame")) << j.dump();
    const int64_t interactive = j["first_interactive_frame"].get<int64_t>();
    EXPECT_GE(interactive, 1);
    EXPECT_LT(interactive, 120);
    EXPECT_GT(j["first_interactive_ms"].get<double>(), 0.0);
    // The first interactive moment is in milliseconds and the whole run in seconds, hence the
    // factor; the moment cannot lie after the end of the run.
    EXPECT_LE(j["first_interactive_ms"].get<double>(), j["wall_seconds"].get<double>() * 1000.0);
    EXPECT_LE(j["logic_ms_p50"].get<double>(), j["logic_ms_p99"].get<double>());
    EXPECT_LE(j["logic_ms_p99"].get<double>(), j["logic_ms_max"].get<double>());
    EXPECT_FALSE(j.contains("render_ms_p50")) << "nothing was drawn";

    // Stopping there ends the run on that very frame, with its picture drawn.
    const fs::path picture = dir / "menu.png";
    // A second data folder makes this a first start as well. Reusing the first would let what the
    // earlier run saved change the boot. Asking for a screenshot makes the run draw, so render
    // times are expected in this report.
    r = RunGame("--headless --exit-when-interactive --fixed-dt 0.016666 --seed 3 --report " +
                stopped.string() + " --screenshot " + picture.string() + " --data-dir " +
                (dir / "data2").string());
    ASSERT_EQ(r.code, 0) << r.output;
    j = nlohmann::json::parse(std::ifstream(stopped), nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["exit_reason"], "interactive");
    EXPECT_EQ(j["scene"], "Main");
    // The run has no --frames limit here, so its length is set by the first interactive frame
    // alone, and that frame is counted in.
    EXPECT_EQ(j["frames"], j["first_interactive_frame"]);
    EXPECT_LE(j["render_ms_p50"].get<double>(), j["render_ms_max"].get<double>());
    EXPECT_TRUE(fs::exists(picture));
}

TEST_F(AppRun, MissingDisplayOrSceneFailCleanly) {
    // The variables are removed with env -u rather than set to empty, so the run sees none of them
    // even when the tests are started from a desktop session.
    Result noDisplay = RunGame("--frames 1 --scene Tiny " + Args(),
                               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(noDisplay.code, 2);
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
    EXPECT_FALSE(fs::exists(dir / "data")); // nothing written before giving up

    // The codes tell two kinds of failure apart: 2 above, where the options cannot work in this
    // environment, and 1 here, where the options are fine but the content is not there.
    Result noScene = RunGame("--headless --frames 1 --scene Nowhere " + Args());
    EXPECT_EQ(noScene.code, 1);
    EXPECT_NE(noScene.output.find("no such scene"), std::string::npos) << noScene.output;
}

// The window opens while the start loads; when it cannot, the run stops as it would have before
// loading anything, and what the start saved meanwhile never reaches the disk.
TEST_F(AppRun, AWindowThatFailsWhileTheStartLoadsStopsTheRunWithNothingSaved) {
    const fs::path data = dir / "data";
    // A headless run without pictures needs no window. It is the --screenshot option that brings
    // the SDL video driver into play, and the made-up driver name then makes opening the window
    // fail.
    Result r = RunGame("--headless --frames 30 --seed 3 --screenshot " + (dir / "x.png").string() +
                           " --data-dir " + data.string(),
                       "SDL_VIDEODRIVER=no-such-driver");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("no-such-driver"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    // Two particular outputs are looked for, not the data folder itself, so this test says nothing
    // on whether an empty folder may be left behind.
    EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(data / "Database"));
}

TEST_F(AppRun, ValidatorListsEveryProblemWithItsFileAndPath) {
    Write("assets/templates/Good.json", R"({"name": "Good"})");
    // Paths in the messages count from 0: child A is /children/0 and its component type is one
    // problem, child B is /children/1 and its numeric tag is another.
    Write("assets/templates/Broken.json",
          R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Transform"}]},
              {"name": "B", "tag": 3}]})");
    // The override is keyed by "Missing", but the template Good has no children of any name. This
    // is the third problem; Tiny and Good add none, which gives the total of 3.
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

TEST_F(AppRun, ValidatorNamesADamagedBinaryMeshOnce) {
    Write("assets/meshes/Damaged.mesh", "WCMESH\r\n\x01");
    Result r = RunGame("--validate-assets " + Args());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Damaged.mesh: not a mesh file"), std::string::npos) << r.output;
    size_t named = 0;
    // Each search starts one past the previous hit, so the loop counts all mentions of the file
    // and ends at npos. A second message about the same mesh would make it 2.
    for (size_t at = r.output.find("Damaged.mesh"); at != std::string::npos;
         at = r.output.find("Damaged.mesh", at + 1))
        ++named;
    EXPECT_EQ(named, 1u) << r.output;
    // The singular is part of the check: "11 problems in" does not contain "1 problem in", so a
    // larger count cannot match by accident.
    EXPECT_NE(r.output.find("1 problem in"), std::string::npos) << r.output;
}

TEST_F(AppRun, DamagedProjectSettingsStopTheRunAndAreReportedByTheValidator) {
    // Layer 8 is given a number as its value. The same broken file is then met twice, by a normal
    // run that must stop and by the validator that must list it.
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
    // Both calls share one data folder, which is how the second run finds the level the first one
    // stored. The report file is reused, but it is parsed before the next run replaces it. EXPECT
    // is used for the exit code because ASSERT returns without a value and cannot stand in a
    // function that returns one.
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
    // Nothing presses start in the first run, so after 150 frames it is still at the menu. The
    // second run differs just in the built-in player, and it has left the menu by then.
    EXPECT_EQ(first["state"], "IDLE");
    nlohmann::json again = run("--autoplay carve");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["level"], 7);
    EXPECT_EQ(again["state"], "PLAY");
}

TEST_F(AppRun, ASaveWithAnExtraTableKeepsTheLevelCoinsAndBestScore) {
    fs::create_directories(dir / "data");
    const fs::path file = dir / "data/prefs.sqlite";
    {
        // The inner block ends the store's life before SQLite opens the same file directly, so the
        // two do not hold it at once. The keys written here come back in the report as level,
        // credits and best_score.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        ASSERT_TRUE(store.SetInt("prefs", "Level", 4));
        ASSERT_TRUE(store.SetInt("prefs", "Credits", 777));
        ASSERT_TRUE(store.SetInt("prefs", "BestScore", 512));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table is added behind the store's back, so the game meets a save that is valid SQLite
    // but holds more than the store itself wrote.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE telemetry(event TEXT);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the game starts, so that no connection from the test is open on the file while
    // the game uses it.
    sqlite3_close(db);

    const fs::path report = dir / "r.json";
    Result r = RunGame("--headless --frames 30 --fixed-dt 0.016666 --seed 3 --data-dir " +
                       (dir / "data").string() + " --report " + report.string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["level"], 4);
    EXPECT_EQ(j["credits"], 777);
    EXPECT_EQ(j["best_score"], 512);
    // The numbers alone would not show a warning. This also requires that the extra table did not
    // make the game call the save damaged.
    EXPECT_EQ(r.output.find("damaged"), std::string::npos) << r.output;
}

// The built-in player of the screens taps "tap to play" on the menu of a stored level, and the
// report lists the screens with the frames they were shown on.
TEST_F(AppRun, ThePlayingAutoplayStartsFromTheMenuAndTheReportListsTheScreens) {
    fs::create_directories(dir / "data");
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(dir / "data/prefs.sqlite"));
        ASSERT_TRUE(store.SetInt("prefs", "Level", 3));
    }
    const fs::path report = dir / "r.json";
    // 900 frames are about 15 seconds of game time: enough to get through the menu and start
    // carving, while the level is still undecided. Hence one level played and none won or lost.
    Result r = RunGame("--headless --autoplay play --frames 900 --fixed-dt 0.016666 --seed 3 " +
                           std::string("--data-dir ") + (dir / "data").string() + " --report " +
                           report.string(),
                       kTimeLimit);
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["state"], "PLAY");
    EXPECT_EQ(j["levels_played"], 1);
    EXPECT_EQ(j["levels_won"], 0);
    EXPECT_EQ(j["levels_lost"], 0);
    EXPECT_EQ(j["revives"], 0);
    ASSERT_TRUE(j["screens"].is_array());
    // Asserted, since the checks below index both entries. A third entry would mean that the game
    // had moved on to another screen.
    ASSERT_EQ(j["screens"].size(), 2u) << j["screens"].dump();
    EXPECT_EQ(j["screens"][0]["screen"], "MainMenuView");
    EXPECT_EQ(j["screens"][1]["screen"], "GameView");
    // The menu comes in, is read for a moment, then tapped.
    EXPECT_GT(j["screens"][1]["frame"].get<int>(), j["screens"][0]["frame"].get<int>() + 60);
    EXPECT_GT(j["carved_length"].get<double>(), 10.0); // and then it carves
}

// A level reached through the screens (a win, then next) is played as a fresh start of it is:
// the built-in player wins level 12 and then level 13, which it wins on a fresh start.
TEST_F(AppRun, ThePlayingAutoplayWinsTheLevelAfterAWinAsOnAFreshStart) {
    // Which levels a seeded player wins follows the floating point the compiler makes; the
    // sanitizer build (clang, unoptimised) plays other games than the release build it is
    // tuned for.
    if (testsupport::kAddressSanitizer)
        GTEST_SKIP() << "outcomes of seeded whole games are held by the release build";
    const fs::path report = dir / "r.json";
    // The 9000 frames give 150 seconds of game time, but the command is held to 60 seconds of real
    // time. --level stores level 12 first, so the run needs no prepared save.
    Result r = RunGame("--headless --autoplay play --level 12 --frames 9000 --fixed-dt 0.016666 "
                       "--seed 7 --data-dir " +
                           (dir / "data").string() + " --report " + report.string(),
                       kTimeLimit);
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.output;
    // At least 2 and not exactly 2: the wins of levels 12 and 13 are required, and any frames left
    // may be enough for another. A single loss fails the test, since a retry would no longer be a
    // clean pass.
    EXPECT_GE(j["levels_won"], 2) << j["screens"].dump();
    EXPECT_EQ(j["levels_lost"], 0) << j["screens"].dump();
}

// The back key opens the exit dialog over the paused menu; its buttons answer taps at their
// places: "cancel" closes it, "quit" ends the run.
TEST_F(AppRun, TheBackKeysDialogCancelsAndQuitsByTaps) {
    fs::create_directories(dir / "data");
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(dir / "data/prefs.sqlite"));
        ASSERT_TRUE(store.SetInt("prefs", "Level", 3));
    }
    // 540 x 960: the dialog's buttons sit side by side at y 420, "quit" left, "cancel" right.
    Write("input.jsonl", R"({"frame": 100, "action": "key_down", "key": "Escape"}
{"frame": 102, "action": "key_up", "key": "Escape"}
{"frame": 130, "action": "down", "x": 380, "y": 420}
{"frame": 132, "action": "up", "x": 380, "y": 420}
{"frame": 160, "action": "key_down", "key": "Escape"}
{"frame": 162, "action": "key_up", "key": "Escape"}
{"frame": 190, "action": "down", "x": 160, "y": 420}
{"frame": 192, "action": "up", "x": 160, "y": 420}
)");
    const fs::path report = dir / "r.json";
    // The script in order: Escape at frame 100 opens the dialog, the tap at x 380 released at 132
    // cancels it, Escape at 160 opens it again, and the tap at x 160 released at 192 quits. The
    // limit of 400 frames lies well past that, so reaching it would show as the exit reason
    // "frames".
    Result r = RunGame("--headless --frames 400 --fixed-dt 0.016666 --seed 3 --data-dir " +
                           (dir / "data").string() + " --input " + (dir / "input.jsonl").string() +
                           " --report " + report.string(),
                       kTimeLimit);
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["exit_reason"], "quit");
    // 192 is the frame of the release, not of the press at 190, so the button acts when the
    // pointer goes up. Had the cancel tap ended the run, this would be 132.
    EXPECT_EQ(j["frames"], 192); // not at the cancel, at the quit
    // Still at the menu: neither tap on the dialog also counted as the "tap to play" behind it.
    EXPECT_EQ(j["state"], "IDLE");
}

TEST_F(AppRun, ValidatorRefusesJsonNestedPastTheLimitWithItsPath) {
    // The brackets are balanced, so the file is valid JSON and its depth is the only thing wrong
    // in its syntax. As each array is the first element of the one around it, the path grows by
    // "/0" per level. Such a path can be very long, which is why the failure texts below are cut
    // to 2000 characters.
    const size_t depth = 90000;
    Write("assets/materials/Deep.json", R"({"shader": "Lit", "properties": {"_Color": )" +
                                            std::string(depth, '[') + std::string(depth, ']') +
                                            "}}");
    Result r = RunGame("--validate-assets " + Args());
    EXPECT_EQ(r.code, 1) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("Deep.json at /properties/_Color/0/0/"), std::string::npos)
        << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("nested deeper than"), std::string::npos);
    // One problem for the whole file: the check gives up at the limit and does not add a message
    // per level.
    EXPECT_NE(r.output.find("1 problem in"), std::string::npos);
}

TEST_F(AppRun, ValidatorListsEveryNumberOutsideItsRangeAndEveryExtraManager) {
    // 1e39, 1e300 and 1e308 are all finite as double but too large for float, so a test for
    // infinity on the parsed double would let them through. The pair [3, 40] is in order and must
    // add nothing. The keys have to be spelled as they are here, since the expected paths repeat
    // them.
    std::string objects = R"(
        {"name": "Level", "components": [{"type": "LevelManagerScript",
            "LenghtToDig": [[1e39, 10], [2, 1e300], [3, 40]]}]},
        {"name": "Huge", "transform": {"localScale": [1e308, 1, 1]}},
        {"name": "Box", "components": [{"type": "BoxCollider", "center": [0, 1e39, 0],
            "size": [1, -1, 1]}]},
        {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": -9.2e18}]},
        {"name": "Trunk", "components": [{"type": "SectionScript", "TrunkLenght": -5}]})";
    // The five objects above take indexes 0 to 4, so Game0 is /objects/5, Game1 is /objects/6 and
    // Game99 is /objects/104.
    for (int i = 0; i < 100; ++i)
        objects += R"(, {"name": "Game)" + std::to_string(i) +
                   R"(", "components": [{"type": "GameScript"}]})";
    Write("assets/scenes/Broken.json", "{\"objects\": [" + objects + "]}");
    Result r = RunGame("--validate-assets " + Args());
    EXPECT_EQ(r.code, 1);
    const char* expected[] = {
        "Broken.json at /objects/0/components/0/LenghtToDig/0/0: out of range: 1e+39",
        "Broken.json at /objects/0/components/0/LenghtToDig/1/1: out of range: 1e+300",
        "Broken.json at /objects/1/transform/localScale/0: out of range: 1e+308",
        "Broken.json at /objects/2/components/0/center/1: out of range",
        "Broken.json at /objects/2/components/0/size/1: out of range: -1",
        "Broken.json at /objects/3/components/0/fieldOfView: out of range: -9.2e+18 (expected "
        "above 0 and below 180)",
        "Broken.json at /objects/4/components/0/TrunkLenght: out of range: -5",
        "Broken.json at /objects/6: a second GameScript on \"Game1\" (the first is on \"Game0\")",
        "Broken.json at /objects/104: a second GameScript on \"Game99\"",
    };
    for (const char* line : expected)
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n"
                                                          << r.output.substr(0, 3000);
    // The total proves that the list is not cut short: 7 numbers out of range, plus 99 managers
    // after the first of 100, make 106.
    EXPECT_NE(r.output.find("106 problems in"), std::string::npos) << r.output.substr(0, 3000);
}

TEST_F(AppRun, AGameWhoseMainSceneCannotLoadStopsWithItsProblems) {
    // The shipped game with one track element emptied: Boot and Preload load, Main cannot.
    fs::remove_all(dir / "assets");
    // A full copy is taken because a file in it is emptied next, and the shipped assets must stay
    // whole for the other tests. canonical resolves links in the path, and throws if the folder
    // does not exist.
    fs::copy(fs::canonical(WOODCURL_BIN_DIR "/assets"), dir / "assets",
             fs::copy_options::recursive);
    // Opening with trunc is all that is needed: the file is cut to zero bytes and closed again at
    // once, and an empty file is not valid JSON.
    std::ofstream(dir / "assets/templates/track/elements/BridgeGap.json", std::ios::trunc);
    fs::path report = dir / "r.json";
    Result r = RunGame("--headless --frames 600 --fixed-dt 0.016666 --report " + report.string() +
                       " " + Args());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Scene Main cannot be loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("BridgeGap.json: not valid JSON"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Cannot load the scene \"Main\""), std::string::npos) << r.output;
    // A report is expected although the run failed. Its reason is "error", and its frame count
    // below 600 shows that the run stopped at the failed load and did not play on to its limit.
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["exit_reason"], "error");
    EXPECT_LT(j["frames"].get<int>(), 600);
}

// Run as root, `--report /dev/null` once put a plain file in place of the device. The device
// here is a private copy of /dev/null, so a failing test never touches the real one.
TEST_F(AppRun, OutputFilesThatAreNotRegularFilesAreRefusedBeforeTheRun) {
    // No one opens the other end, so a program that tried to write to this FIFO in the usual way
    // would block. The time limit turns that into code 124.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const bool haveDevice = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::create_directory(dir / "folder");
    // The target is relative and so is resolved from the link's own folder: it leads to the
    // private device next to it. If mknod failed the link dangles, but the case that uses it is
    // then skipped.
    fs::create_symlink("null", dir / "to-null");
    struct Case {
        const char* option;
        const char* name;
        const char* mentions;
        bool needsDevice;
    };
    const Case cases[] = {
        {"--report", "null", "a character device", true},
        {"--report", "to-null", "a symlink to a character device", true},
        {"--screenshot", "fifo", "a FIFO", false},
        {"--report", "folder", "a folder", false},
        {"--screenshot", "folder", "a folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.name);
        if (c.needsDevice && !haveDevice) continue; // mknod needs root's rights
        const fs::path path = dir / c.name;
        // Taken before the run and compared after it. A refused "null" must still be "char 1:3"
        // and "to-null" still a "symlink"; output written beside the path and renamed over it
        // would turn either into "file".
        const std::string kind = KindAt(path);
        Result r = RunGame("--headless --frames 5 --fixed-dt 0.016666 --scene Tiny " +
                               std::string(c.option) + " " + path.string() + " " + Args(),
                           kTimeLimit);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
        EXPECT_NE(r.output.find(c.option), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(path.string()), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
        EXPECT_EQ(KindAt(path), kind);
        // The folder is shared by all the cases, so its absence is checked after each of them: a
        // refusal has to come before the run creates anything.
        EXPECT_FALSE(fs::exists(dir / "data")) << "the run started";
    }
}

TEST_F(AppRun, AReportThroughASymlinkReplacesTheFileItNames) {
    Write("reports/latest.json", "old");
    // The relative target is read from the link's folder, so r.json names reports/latest.json,
    // which already holds other text.
    fs::create_symlink("reports/latest.json", dir / "r.json");
    Result r = RunGame("--headless --frames 5 --fixed-dt 0.016666 --scene Tiny --report " +
                       (dir / "r.json").string() + " " + Args());
    ASSERT_EQ(r.code, 0) << r.output;
    // Both halves matter: the link has to remain a link, and the new report has to be found in the
    // file behind it. Renaming a finished report over the link would fail here.
    EXPECT_EQ(KindAt(dir / "r.json"), "symlink");
    std::ifstream in(dir / "reports/latest.json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["frames"], 5);
}

// Opening a FIFO waits for a writer, for ever when nobody writes.
TEST_F(AppRun, InputFilesThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // The two inputs hang in different ways: the FIFO at opening, and /dev/zero while reading,
    // because it opens at once but has no end.
    for (const fs::path& input : {dir / "fifo", fs::path("/dev/zero")}) {
        SCOPED_TRACE(input.string());
        Result r =
            RunGame("--headless --frames 5 --scene Tiny --input " + input.string() + " " + Args(),
                    kTimeLimit);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
        EXPECT_NE(r.output.find("--input: '" + input.string() + "'"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    }

    // The publisher's settings are optional: the run goes on with the defaults.
    fs::create_directories(dir / "data");
    // The same kind of file, now at a path the game looks up by itself. Here it may not end the
    // run: code 0 is expected, with a message that still shows at log level warning.
    ASSERT_EQ(::mkfifo((dir / "data/publisher.json").c_str(), 0644), 0);
    Result r =
        RunGame("--headless --frames 5 --scene Tiny --log-level warning " + Args(), kTimeLimit);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("publisher.json': a FIFO, not a regular file"), std::string::npos)
        << r.output;
}

// Names the system cannot even look at (too long, a loop of symlinks) once ended the run in
// an uncaught exception (abort, code 134).
TEST_F(AppRun, OddPathsOnTheCommandLineAreReportedInOneLine) {
    // 256 characters is one more than the 255 that common Linux file systems allow for a single
    // name, so the lookup itself fails, which is different from a file that is merely missing.
    const std::string longName = (dir / std::string(256, 'a')).string();
    // Each link names the other, so following either one goes round until the system gives up with
    // its error for too many links.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    const std::string loop = (dir / "loop-a").string();
    struct Case {
        std::string args;
        std::string mentions;
        std::string reason;
    };
    // The bad path is tried as assets, report, screenshot, input and data folder, since each
    // option looks at its path separately. For the screenshot the loop is a parent folder, not the
    // file itself. The reasons are the system's own error texts, so they depend on the platform
    // and its language.
    const Case cases[] = {
        {"--headless --frames 1 --assets " + longName, longName, "File name too long"},
        {"--headless --frames 1 --assets " + loop, loop, "Too many levels of symbolic links"},
        {"--validate-assets --assets " + loop, loop, "Too many levels of symbolic links"},
        {"--headless --frames 1 --scene Tiny --report " + longName + " " + Args(), longName,
         "File name too long"},
        {"--headless --frames 1 --scene Tiny --screenshot " + loop + "/s.png " + Args(), loop,
         "Too many levels of symbolic links"},
        {"--headless --frames 1 --scene Tiny --input " + loop + " " + Args(), loop,
         "Too many levels of symbolic links"},
        {"--headless --frames 1 --scene Tiny --assets " + (dir / "assets").string() +
             " --data-dir " + longName,
         longName, "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = RunGame(c.args, kTimeLimit);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    }
}

// Followed, a symlink back into the assets folder repeats the whole tree until paths grow too
// long, and the check then stopped quietly with the rest unchecked.
TEST_F(AppRun, ValidatorReportsASymlinkLoopInTheAssetsAndChecksTheRest) {
    fs::create_directories(dir / "assets/templates");
    // The link stands in assets/scenes and points to "..", which is assets itself; followed, it
    // gives scenes/up/scenes/up and so on.
    fs::create_symlink("..", dir / "assets/scenes/up");
    Write("assets/templates/Broken.json", R"({"name": "Broken", "tag": 3})");
    Result r = RunGame("--validate-assets " + Args(), kTimeLimit);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("scenes/up: a symlink back to a folder that holds it"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Broken.json at /tag"), std::string::npos) << r.output;
    // One problem for the link and one for the numeric tag. Broken.json must not be counted again
    // through scenes/up, which would raise the total.
    EXPECT_NE(r.output.find("2 problems"), std::string::npos) << r.output;
}

// Offscreen, nothing ended a frame, and the software rasteriser kept the queued work of every
// one: about 1 MB more memory per frame. The game's own report measures its peak.
TEST_F(AppRun, OffscreenPlayKeepsItsMemoryFlat) {
    if (testsupport::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine, so peaks grow anyway";
    // Plays the same seeded game for a number of frames and returns the peak memory from its
    // report. It returns 0 when the report cannot be read or lacks the value, which the assertion
    // on the short run catches. --screenshot is needed to make the run draw offscreen.
    auto peakKb = [&](int frames) -> int64_t {
        const fs::path report = dir / ("r" + std::to_string(frames) + ".json");
        Result r = RunGame("--headless --autoplay carve --seed 7 --fixed-dt 0.016666 --frames " +
                           std::to_string(frames) + " --screenshot " + (dir / "s.png").string() +
                           " --report " + report.string() + " --log-level warning --data-dir " +
                           (dir / "data").string());
        EXPECT_EQ(r.code, 0) << r.output;
        std::ifstream in(report);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("peak_rss_kb") ? j["peak_rss_kb"].get<int64_t>() : 0;
    };
    const int64_t shortRun = peakKb(100);
    const int64_t longRun = peakKb(600);
    ASSERT_GT(shortRun, 0);
    // The long run may peak up to a fifth above the short one: after 200000 KiB, less than 240000
    // KiB is accepted. Growth of 1 MB per frame over the 500 extra frames would add about 500 MB.
    EXPECT_LT(longRun, shortRun + shortRun / 5)
        << "peak " << shortRun << " KiB after 100 frames, " << longRun << " KiB after 600";
}

// A plain TEST without the fixture: no folders are passed, so the validator checks the assets the
// program uses by default.
TEST(ShippedAssets, EveryAssetLoadsAndEveryReferenceResolves) {
    Result r = RunGame("--validate-assets");
    EXPECT_EQ(r.code, 0) << r.output;
    // With 0 as the start position, rfind can match at the very beginning and nowhere else. Output
    // that starts with another message, or with "10 problems in", therefore fails.
    EXPECT_EQ(r.output.rfind("0 problems in", 0), 0u) << r.output;
}

} // namespace
