// Recorded runs played again: a built-in player's run, a scripted (window-like) run and a run on
// the real clock with rendering on replay to the same report, field for field but the wall-clock
// ones, in processes of their own; a replay leaves the player's saves alone; a replay of another
// version or content says so in one line; options a recording sets are refused beside it.
#include "integration/Command.h"

#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using integrationtest::ReadFile;
using integrationtest::Result;
using integrationtest::RunCommand;

Result RunGame(const std::string& args, const std::string& env = "") {
    std::string command = "ALSOFT_DRIVERS=null " + env +
                          " timeout 120 " WOODCURL_BIN_DIR "/woodcurl " + args + " 2>&1";
    return RunCommand(command);
}

// The report without the figures of the machine's clock and memory, which no replay can repeat.
nlohmann::json ReportWithoutWallClock(const fs::path& file) {
    nlohmann::json report = nlohmann::json::parse(ReadFile(file));
    for (auto it = report.begin(); it != report.end();) {
        const std::string& key = it.key();
        if (key == "wall_seconds" || key == "peak_rss_kb" || key.find("_ms") != std::string::npos ||
            key.find("_us") != std::string::npos)
            it = report.erase(it);
        else
            ++it;
    }
    return report;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() / ("woodcurl-replay-test-" + std::to_string(getpid()) +
                                           "-" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A replay's own saves must never reach the player's folder: this one must stay empty.
    std::string PlayerHome() const { return "XDG_DATA_HOME=" + Path("home"); }

    // Records a run with `args`, replays it `replays` times, and expects every report the same.
    void ExpectReplaysMatch(const std::string& args, int replays = 1,
                            const std::string& extra = "") {
        Result recorded = RunGame(args + " --record " + Path("run.rec") + " --report " +
                                  Path("recorded.json") + extra);
        ASSERT_EQ(recorded.code, 0) << recorded.output;
        const nlohmann::json expected = ReportWithoutWallClock(dir / "recorded.json");
        for (int i = 0; i < replays; ++i) {
            const std::string report = Path("replay" + std::to_string(i) + ".json");
            Result replayed =
                RunGame("--headless --replay " + Path("run.rec") + " --report " + report + extra,
                        PlayerHome());
            ASSERT_EQ(replayed.code, 0) << replayed.output;
            EXPECT_EQ(replayed.output.find("Replay:"), std::string::npos) << replayed.output;
            EXPECT_EQ(ReportWithoutWallClock(report), expected) << "replay " << i;
        }
        EXPECT_FALSE(fs::exists(dir / "home")) << "a replay wrote into the player's saves";
    }

    fs::path dir;
};

TEST_F(Replay, AnAutoplayRunFromSavedProgressReplaysTwiceToTheSameReport) {
    {
        fs::create_directories(dir / "data");
        engine::KeyValueStore saves;
        ASSERT_TRUE(saves.Open(dir / "data/prefs.sqlite"));
        ASSERT_TRUE(saves.SetInt("prefs", "Credits", 120));
        ASSERT_TRUE(saves.SetInt("prefs", "BestScore", 90000));
    }
    ExpectReplaysMatch("--headless --autoplay carve --frames 4000 --fixed-dt 0.016666 --seed 7 "
                       "--ads complete --data-dir " +
                           Path("data"),
                       2);
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "replay1.json"));
    EXPECT_GE(report["credits"].get<int>(), 120) << "the replay starts from the recorded saves";
    EXPECT_EQ(report["best_score"], 90000);
    EXPECT_GT(report["spirals_released"].get<int>(), 5) << "the run played";
}

// The built-in player through the screens from a level given on the command line, which is
// stored over the saves once the game starts: the replay starts there too and plays the same
// levels. Each main menu picks its colour theme by reseeding the generator; the draws after it
// must not depend on the wall clock (the second run lives on them).
TEST_F(Replay, RunsThroughTheScreensFromAGivenLevelReplayLevelForLevel) {
    const struct {
        int level;
        const char* args;
        int won; // at least
        int replays;
    } cases[] = {
        {4, "--frames 6000 --seed 3", 2, 1},
        // A casual player (its slips drawn from the run's seed) through the first two levels and
        // into the third, replayed twice.
        {1, "--autoplay-skill 0.5 --frames 4000 --seed 4", 2, 2},
        // A player's look at the obstacles before a frame once changed when the physics
        // caught up with the scene; this run parted from its replay after frame 1800. Whether
        // the player wins level 60 is its skill, not the replay's: any ended level will do.
        // The player's choices hash the obstacles' instance ids, so one object more at the boot
        // changes its run; 7200 frames leave room for a level that takes it longer.
        {60, "--cohort ScrapeAgain --frames 7200 --seed 2", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        fs::remove_all(dir / "data");
        ExpectReplaysMatch("--headless --autoplay play --fixed-dt 0.016666 --level " +
                               std::to_string(c.level) + " " + c.args + " --data-dir " +
                               Path("data"),
                           c.replays);
        const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "replay0.json"));
        const int won = report["levels_won"].get<int>();
        EXPECT_GE(won, c.won) << report.dump();
        // A level begun by closing the shop goes into play without StartGame, so the menus
        // shown tell the way back, not levels_played.
        int menus = 0;
        for (const auto& shown : report["screens"])
            menus += shown["screen"] == "MainMenuView" ? 1 : 0;
        EXPECT_GE(menus, 2) << "the menu came back";
        EXPECT_EQ(report["level"].get<int>(), c.level + won);
    }
}

// A playtest's run ends the frame after its level is decided; so does its replay, with the same
// exit reason, though the recording only knows how many frames were played.
TEST_F(Replay, ARunStoppedWhenItsLevelIsDecidedReplaysToTheSameEnd) {
    ExpectReplaysMatch("--headless --autoplay play --autoplay-skill 0.2 --stop-when-decided "
                       "--level 6 --frames 9000 --fixed-dt 0.016666 --seed 5 --data-dir " +
                       Path("data"));
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "replay0.json"));
    EXPECT_EQ(report["exit_reason"], "quit");
    EXPECT_NE(report["level_outcome"], "PLAYING");
    EXPECT_EQ(report["frames"].get<int>(), report["level_outcome_frame"].get<int>() + 1);
    const std::string recording = ReadFile(dir / "run.rec");
    EXPECT_NE(recording.find(R"("autoplay_skill":"0.2")"), std::string::npos) << recording;
}

TEST_F(Replay, AScriptedRunLikeAWindowsReplaysWithEveryEventRecorded) {
    std::ofstream script(dir / "input.jsonl");
    int events = 0;
    // Presses and slides as a finger gives them, and the back key twice (pause and back).
    for (int press = 0; press < 12; ++press) {
        const int start = 120 + press * 110;
        script << R"({"frame": )" << start << R"(, "action": "down", "x": 270, "y": 300})"
               << "\n";
        for (int step = 1; step <= 4; ++step)
            script << R"({"frame": )" << start + step * 10 << R"(, "action": "move", "x": )"
                   << 270 + (press % 2 ? 1 : -1) * step * 30 << R"(, "y": 300.5})"
                   << "\n";
        script << R"({"frame": )" << start + 70 << R"(, "action": "up", "x": 270, "y": 300})"
               << "\n";
        events += 6;
    }
    script << R"({"frame": 700, "action": "key_down", "key": "Escape"})"
           << "\n"
           << R"({"frame": 702, "action": "key_up", "key": "Escape"})"
           << "\n"
           << R"({"frame": 760, "action": "key_down", "key": "Escape"})"
           << "\n"
           << R"({"frame": 762, "action": "key_up", "key": "Escape"})"
           << "\n";
    events += 4;
    script.close();
    ExpectReplaysMatch("--headless --frames 1600 --fixed-dt 0.016666 --seed 3 --data-dir " +
                       Path("data") + " --input " + Path("input.jsonl"));
    std::ifstream recording(dir / "run.rec");
    std::string line;
    int recorded = 0;
    while (std::getline(recording, line))
        recorded += line.find("\"action\"") != std::string::npos;
    EXPECT_EQ(recorded, events);
}

// The window's own clock and drawing: every frame's time is recorded and the screenshot of the
// replay's last frame is the recorded run's, pixel for pixel.
TEST_F(Replay, ARunOnTheRealClockWithRenderingReplaysToTheSameReportAndPicture) {
    ExpectReplaysMatch("--headless --autoplay carve --frames 600 --seed 5 --size 270x480 "
                       "--data-dir " +
                           Path("data") + " --screenshot " + Path("recorded.png"),
                       1, "");
    Result again =
        RunGame("--headless --replay " + Path("run.rec") + " --screenshot " + Path("replayed.png"),
                PlayerHome());
    ASSERT_EQ(again.code, 0) << again.output;
    const std::string recorded = ReadFile(dir / "recorded.png");
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded == ReadFile(dir / "replayed.png")) << "the pictures differ";
}

// A scene too big to build within a frame's budget: on the real clock its load would take as
// many frames as the machine needed, which no replay could repeat. A recorded run builds it in
// the frame that asked for it, as a run on a fixed frame time does.
TEST_F(Replay, ARecordedRunOnTheRealClockLoadsItsScenesWithoutLookingAtTheClock) {
    fs::copy(fs::canonical(WOODCURL_BIN_DIR "/assets"), dir / "assets",
             fs::copy_options::recursive);
    const fs::path main = dir / "assets/scenes/Main.json";
    nlohmann::json scene = nlohmann::json::parse(ReadFile(main));
    for (int i = 0; i < 8000; ++i)
        scene["objects"].push_back({{"name", "Filler" + std::to_string(i)}});
    std::ofstream(main, std::ios::trunc) << scene.dump();
    const std::string assets = " --assets " + Path("assets");
    const std::string args = "--headless --frames 20 --seed 2" + assets;
    Result fixed = RunGame(args + " --fixed-dt 0.016666 --data-dir " + Path("fixed") +
                           " --report " + Path("fixed.json"));
    ASSERT_EQ(fixed.code, 0) << fixed.output;
    ExpectReplaysMatch(args + " --data-dir " + Path("data"), 1, assets);
    const auto frameOf = [this](const char* report) {
        return nlohmann::json::parse(ReadFile(dir / report))["first_interactive_frame"];
    };
    EXPECT_EQ(frameOf("recorded.json"), frameOf("fixed.json"));
}

TEST_F(Replay, AnotherVersionOrContentIsNamedInOneLine) {
    fs::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/scenes/Tiny.json") << R"({"objects": [{"name": "Root"}]})";
    const std::string assets = " --assets " + Path("assets");
    Result recorded = RunGame("--headless --frames 5 --fixed-dt 0.02 --seed 1 --scene Tiny "
                              "--data-dir " +
                              Path("data") + assets + " --record " + Path("run.rec"));
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    std::string text = ReadFile(dir / "run.rec");
    const std::string header = text.substr(0, text.find('\n'));
    nlohmann::json old = nlohmann::json::parse(header);
    old["recording"]["version"] = "0.0.1-old";
    std::ofstream(dir / "old.rec") << old.dump() << text.substr(header.size());

    struct Case {
        std::string recording;
        bool changeContent;
        std::string mentions; // empty: no line at all
    };
    const Case cases[] = {
        {"run.rec", false, ""},
        {"old.rec", false, "recorded with version 0.0.1-old"},
        {"run.rec", true, "content fnv1a64:"},
    };
    for (const Case& c : cases) {
        if (c.changeContent)
            std::ofstream(dir / "assets/scenes/Tiny.json") << R"({"objects": [{"name": "B"}]})";
        Result r = RunGame("--headless --log-level error --replay " + Path(c.recording) + assets,
                           PlayerHome());
        EXPECT_EQ(r.code, 0) << r.output;
        const size_t line = r.output.find("Replay: ");
        if (c.mentions.empty()) {
            EXPECT_EQ(line, std::string::npos) << r.output;
            continue;
        }
        ASSERT_NE(line, std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Replay: ", line + 1), std::string::npos) << r.output;
        const std::string said = r.output.substr(line, r.output.find('\n', line) - line);
        EXPECT_NE(said.find(c.mentions), std::string::npos) << said;
    }
}

TEST_F(Replay, WhatTheRecordingSetsCannotBeGivenBesideItAndABadFileStopsTheRun) {
    std::ofstream(dir / "bad.rec") << R"({"recording": {"version": "1", "content": "x"}})"
                                   << "\n";
    struct Case {
        std::string args;
        std::string mentions;
    };
    const Case cases[] = {
        {"--replay " + Path("bad.rec") + " --seed 3",
         "--seed cannot be used with --replay (the recording sets it)"},
        {"--autoplay carve --replay " + Path("bad.rec"), "--autoplay cannot be used with --replay"},
        {"--autoplay-skill 0.5 --replay " + Path("bad.rec"),
         "--autoplay-skill cannot be used with --replay"},
        {"--replay " + Path("bad.rec"), Path("bad.rec") + ":1: \"recording.seed\""},
        {"--replay " + Path("missing.rec"), "missing.rec"},
    };
    for (const Case& c : cases) {
        Result r = RunGame("--headless " + c.args, PlayerHome());
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

} // namespace
