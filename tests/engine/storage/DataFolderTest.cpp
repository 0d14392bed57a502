/*
 * Tests how DataFolder::Init picks and creates the data folder: an override is taken as it is,
 * otherwise the app name is added to an absolute XDG_DATA_HOME or, failing that, to .local/share
 * under HOME. Both tests walk a table whose paths use "@" for the scratch folder, set the two
 * variables for each row and compare Path() or the error. The environment and the chosen folder
 * belong to the whole process, so the fixture restores the variables and the order of the Init
 * calls matters.
 */
#include "engine/storage/DataFolder.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Each test sets the variables it needs; the process's own values come back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied, since a later setenv may invalidate what getenv returned. An
            // unset variable is kept as nullopt, apart from one set to an empty string.
            m_Saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    // Runs even when an ASSERT ended the test early, so changed variables do not reach the next
    // test.
    void TearDown() override {
        for (const auto& [name, value] : m_Saved)
            SetEnv(name, value);
    }

    // nullopt removes the variable and an empty string sets it to nothing; the cases "no XDG" and
    // "empty XDG" rely on that difference.
    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    // "@" stands for the scratch folder.
    std::optional<std::string> Expand(const std::optional<std::string>& text) const {
        // An absent text stays absent, so a row can ask for an unset variable. Only the first "@"
        // is replaced, and a text without one, such as "relative/xdg", passes through unchanged.
        if (!text) return std::nullopt;
        std::string result = *text;
        if (auto at = result.find('@'); at != std::string::npos)
            result.replace(at, 1, m_Dir.Path().string());
        return result;
    }

    ScratchDir m_Dir;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_Saved;
};

struct Resolution {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::optional<std::string> overrideDir;
    // The full path with the app name in it, except for the override, where nothing is added:
    // "@/custom/deep" stays "@/custom/deep".
    std::string expected;
};

TEST_F(DataFolderTest, ResolvesAndCreatesTheFolder) {
    const Resolution cases[] = {
        {"absolute XDG, parents missing", "@/x/y", "@/home", std::nullopt, "@/x/y/TestApp"},
        {"relative XDG is ignored", "relative/xdg", "@/home", std::nullopt,
         "@/home/.local/share/TestApp"},
        {"empty XDG", "", "@/home", std::nullopt, "@/home/.local/share/TestApp"},
        {"no XDG", std::nullopt, "@/home", std::nullopt, "@/home/.local/share/TestApp"},
        {"override wins", "@/x", "@/home", "@/custom/deep", "@/custom/deep"},
        {"existing folder", "@/x", "@/home", std::nullopt, "@/x/TestApp"},
    };
    for (const Resolution& c : cases) {
        SCOPED_TRACE(c.name);
        SetEnv("XDG_DATA_HOME", Expand(c.xdg));
        SetEnv("HOME", Expand(c.home));
        std::optional<std::filesystem::path> overrideDir;
        if (c.overrideDir) overrideDir = *Expand(c.overrideDir);
        std::string error;
        ASSERT_TRUE(engine::DataFolder::Init("TestApp", overrideDir, &error)) << error;
        const std::filesystem::path expected = *Expand(c.expected);
        EXPECT_EQ(engine::DataFolder::Path(), expected);
        // Init has to create the folder with all its missing parents, not merely work out the
        // path.
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
}

struct Refusal {
    const char* name;
    const char* fileInTheWay; // created as a regular file under the scratch folder
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string appName;
    // Expanded like the paths, so it can demand the full path of the folder that was refused or
    // just a word such as "HOME".
    std::string messagePart;
};

TEST_F(DataFolderTest, RefusesWhatCannotBeAFolder) {
    const Refusal cases[] = {
        {"file where the folder goes", "home/.local/share/TestApp", std::nullopt, "@/home",
         "TestApp", "@/home/.local/share/TestApp"},
        {"file where a parent goes", "xdg", "@/xdg", "@/home", "TestApp", "@/xdg/TestApp"},
        {"no usable base", nullptr, "relative", std::nullopt, "TestApp", "HOME"},
        {"name that climbs out", nullptr, "@/xdg", "@/home", "../escape", "../escape"},
    };
    std::string error;
    // A successful Init gives the refused ones something to spoil: after each failure Path() must
    // still be this folder.
    ASSERT_TRUE(engine::DataFolder::Init("Kept", m_Dir / "kept", &error)) << error;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileInTheWay) {
            // Creates just the folders above the obstacle. For "home/.local/share/TestApp" that is
            // home/.local/share, and TestApp itself becomes a regular file.
            std::filesystem::create_directories((m_Dir / c.fileInTheWay).parent_path());
            WriteBytes(m_Dir / c.fileInTheWay, "not a folder");
        }
        SetEnv("XDG_DATA_HOME", Expand(c.xdg));
        SetEnv("HOME", Expand(c.home));
        error.clear();
        EXPECT_FALSE(engine::DataFolder::Init(c.appName, std::nullopt, &error));
        EXPECT_NE(error.find(*Expand(c.messagePart)), std::string::npos) << error;
        EXPECT_EQ(engine::DataFolder::Path(), m_Dir / "kept");
        if (c.fileInTheWay) {
            // The obstacle must still be a file, which shows that Init did not clear it away to
            // make room.
            EXPECT_TRUE(std::filesystem::is_regular_file(m_Dir / c.fileInTheWay));
        }
    }
}

} // namespace
