// The playtest script's program plays a few short levels in parallel runs and writes a row per
// run, the designer's page and the tables of docs/levels.md; it refuses a damaged report to
// render with the file's name.
#include "integration/Command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using integrationtest::ReadFile;
using integrationtest::Result;
using integrationtest::RunCommand;

// `args` goes into the shell line unquoted, so spaces separate options and a path in it must hold
// none. The stderr redirect matters because the tests search `output` for error text as well as
// for the summary.
Result RunPlaytest(const std::string& args) {
    const std::string command = "ALSOFT_DRIVERS=null python3 " WOODCURL_SOURCE_DIR
                                "/tools/playtest/playtest.py --bin " WOODCURL_BIN_DIR "/woodcurl " +
                                args + " 2>&1";
    return RunCommand(command);
}

// Both tests in a process use the same folder name, told apart from other processes by the pid
// alone; SetUp therefore empties the folder before making it anew.
class Playtest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("woodcurl-playtest-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Playtest, PlaysEachLevelCohortSeedAndSkillOnceAndReportsEveryRun) {
    // Two levels, two cohorts, one seed and two skills multiply to 2 x 2 x 1 x 2 = 8 runs, the
    // number expected in the output, in the rows and in the set below.
    const Result r =
        RunPlaytest("--levels 2 --cohorts default,ShorterLevels --seeds 1 --skills 0.5,1 "
                    "--jobs 4 --out " +
                    dir.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("8 runs"), std::string::npos) << r.output;

    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "report.json"));
    ASSERT_EQ(report["runs"].size(), 8u);
    // Eight rows could still hold one run twice and miss another; eight distinct keys rule that
    // out. The seed stays out of the key because there is just one, and the skills 0.5 and 1 are
    // exact as doubles, so comparing them is sound.
    std::set<std::tuple<int, std::string, double>> played;
    for (const nlohmann::json& row : report["runs"]) {
        SCOPED_TRACE(row.dump());
        played.insert({row["level"].get<int>(), row["cohort"].get<std::string>(),
                       row["skill"].get<double>()});
        for (const char* field : {"seed", "outcome", "frames", "seconds", "score", "coins",
                                  "crashes", "lives_used", "fever", "obstacles_broken"})
            EXPECT_TRUE(row.contains(field)) << field;
        // The first two levels carry no obstacle: any player wins them, in about half a minute.
        EXPECT_EQ(row["outcome"], "WIN");
        EXPECT_GT(row["seconds"].get<double>(), 10.0);
        EXPECT_LT(row["seconds"].get<double>(), 60.0);
        EXPECT_GT(row["coins"].get<int>(), 0) << "the finish boxes paid";
    }
    EXPECT_EQ(played.size(), 8u) << "every level, cohort and skill once";

    const std::string page = ReadFile(dir / "report.html");
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("Cohort ShorterLevels"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "levels.md").find("| 2 | 1/1 |"), std::string::npos);
}

TEST_F(Playtest, BadOptionsAndADamagedReportAreNamed) {
    // The JSON stops inside its `runs` array, so it cannot be parsed; the first case below hands
    // it to `--render` and expects its full path in the message.
    std::ofstream(dir / "report.json") << R"({"levels": 2, "runs": [)";
    const struct {
        std::string args;
        std::string mentions;
    } cases[] = {
        {"--render " + (dir / "report.json").string(), (dir / "report.json").string()},
        {"--cohorts Nobody", "unknown cohort 'Nobody'"},
        {"--skills 2", "--skills needs numbers from 0 to 1"},
        {"--levels 0", "--levels"},
    };
    for (const auto& c : cases) {
        const Result r = RunPlaytest(c.args);
        // Exit status 2 tells a refusal from a crash or a kill by signal, which RunCommand gives
        // as -1.
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

} // namespace
