/*
 * Checks two static preference interfaces, PlayerPrefs and BinaryPrefs, that share one database
 * file but keep separate keys. Their state belongs to the process and not to an object, so the
 * fixture closes it around each test. Values live in memory: opening a file loads it and merges in
 * what was set or deleted before, reads are then answered from memory, and Save or Close brings
 * the writes to disk. The tests drive that cycle through reopening, running without a file, a
 * second writer and a killed process.
 */
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/BinaryPrefs.h"
#include "engine/storage/KeyValueStore.h"

#include "ScratchDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>

namespace {

using engine::BinaryPrefs;
using engine::PlayerPrefs;

// Compares bits because == would take -0.0f for 0.0f. The two overloads keep a float a float
// instead of widening it.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each test starts with the shared preference file closed and ends with it closed, so the
// state of one test never leaks into the next.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Also serves as the first open of a test. Close drops the values held in memory, so reads
    // after this call show what the file holds.
    void Reopen() {
        PlayerPrefs::Close();
        std::string error;
        ASSERT_TRUE(PlayerPrefs::Open(m_File, &error)) << error;
    }

    // Declared before m_File, which is built from it. TearDown runs before the members are
    // destroyed, so the preference file is closed while its folder object still exists.
    ScratchDir m_Dir;
    std::filesystem::path m_File = m_Dir / "prefs.sqlite";
};

TEST_F(PlayerPrefsTest, ValuesRoundTripAcrossReopen) {
    const std::pair<const char*, int32_t> ints[] = {
        {"zero", 0}, {"minus one", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}};
    // One third has no short decimal form, so a store that wrote six digits of text would return
    // other bits; the remaining values sit at the edges of the float range.
    const std::pair<const char*, float> floats[] = {
        {"f zero", 0.0f},
        {"f negative zero", -0.0f},
        {"f third", 1.0f / 3.0f},
        {"f max", FLT_MAX},
        {"f lowest", -FLT_MAX},
        {"f min normal", FLT_MIN},
        {"f denormal", std::numeric_limits<float>::denorm_min()},
        {"f infinity", std::numeric_limits<float>::infinity()},
    };
    const std::pair<const char*, std::string> strings[] = {
        {"s empty", ""},
        {"s unicode", "木の渦 — Ünïcödé ✨🪵"},
        {"s nul inside", std::string("a\0b", 3)},
        {"s long", std::string(50000, 'z')},
    };
    Reopen();
    for (const auto& [key, value] : ints)
        PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : floats)
        PlayerPrefs::SetFloat(key, value);
    for (const auto& [key, value] : strings)
        PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();

    // Pass 0 reads the values just set, pass 1 those loaded from the file. The defaults 77, 7.0f
    // and "def" are not among the stored values, so a lost key can't pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
        for (const auto& [key, value] : ints)
            EXPECT_EQ(PlayerPrefs::GetInt(key, 77), value) << key;
        for (const auto& [key, value] : floats)
            EXPECT_TRUE(SameBits(PlayerPrefs::GetFloat(key, 7.0f), value)) << key;
        for (const auto& [key, value] : strings)
            EXPECT_EQ(PlayerPrefs::GetString(key, "def"), value) << key;
        Reopen();
    }
    // Nothing is stored under this key yet, so the NaN is the default handed back. After the write
    // the default is 1.0f, and a NaN then has to come from the file.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", std::nanf(""))));
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    // There is no Save before this, so Close itself must not lose the pending write.
    Reopen();
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
}

// A stored value of another type counts as absent: the string "12" isn't parsed, and the int 3
// isn't widened to a float.
TEST_F(PlayerPrefsTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    Reopen();
    PlayerPrefs::SetInt("int", 3);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "12");
    for (const char* key : {"never written", "float", "string"})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -5), -5) << key;
    for (const char* key : {"never written", "int", "string"})
        EXPECT_EQ(PlayerPrefs::GetFloat(key, -5.5f), -5.5f) << key;
    for (const char* key : {"never written", "int", "float"})
        EXPECT_EQ(PlayerPrefs::GetString(key, "def"), "def") << key;
    // Without a default argument the fallbacks are 0, 0.0f and the empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("never written"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("never written"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("never written"), "");
}

TEST_F(PlayerPrefsTest, DeletingKeysLastsAndLeavesBinaryPrefsAlone) {
    Reopen();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetFloat("c", 3.0f);
    // The same key "a" in the other interface; it must outlive both DeleteKey and DeleteAll on
    // PlayerPrefs.
    BinaryPrefs::SetInt("a", 10);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("z"));

    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key is allowed and must not disturb the others.
    PlayerPrefs::DeleteKey("never written");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(BinaryPrefs::GetInt("a"), 10);

    // A key deleted and then written again is a fresh value, not a stale one.
    PlayerPrefs::SetInt("a", 5);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

TEST_F(PlayerPrefsTest, BinaryPrefsShareTheFileButNotTheKeys) {
    Reopen();
    PlayerPrefs::SetInt("Shared", 1);
    BinaryPrefs::SetInt("Shared", 2);
    BinaryPrefs::SetInt("Min", INT32_MIN);
    BinaryPrefs::SetInt("Max", INT32_MAX);
    // Stored as doubles and compared by bits below: narrowing to float would turn the smallest
    // denormal into zero and overflow -DBL_MAX.
    const std::pair<const char*, double> doubles[] = {
        {"LastDay", 45123.75}, // a date in days since 1899-12-30
        {"Tiny", std::numeric_limits<double>::denorm_min()},
        {"Huge", -DBL_MAX},
        {"NegativeZero", -0.0},
    };
    for (const auto& [key, value] : doubles)
        BinaryPrefs::SetDouble(key, value);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Shared"), 1);
    EXPECT_EQ(BinaryPrefs::GetInt("Shared"), 2);
    EXPECT_EQ(BinaryPrefs::GetInt("Min"), INT32_MIN);
    EXPECT_EQ(BinaryPrefs::GetInt("Max"), INT32_MAX);
    for (const auto& [key, value] : doubles)
        EXPECT_TRUE(SameBits(BinaryPrefs::GetDouble(key, 9.0), value)) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("LastDay"));
    // The types stay apart inside BinaryPrefs as well: a double doesn't read as an int, nor an int
    // as a double.
    EXPECT_EQ(BinaryPrefs::GetInt("LastDay", -1), -1);
    EXPECT_EQ(BinaryPrefs::GetDouble("Shared", -1.0), -1.0);
    EXPECT_EQ(BinaryPrefs::GetDouble("never written", 0.5), 0.5);

    // The reverse of the earlier delete test: removing the BinaryPrefs key leaves the PlayerPrefs
    // key of the same name.
    BinaryPrefs::DeleteKey("Shared");
    Reopen();
    EXPECT_FALSE(BinaryPrefs::HasKey("Shared"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Shared"));
    EXPECT_TRUE(BinaryPrefs::HasKey("LastDay"));

    // One database file, nothing else in the folder once closed.
    PlayerPrefs::Close();
    EXPECT_EQ(m_Dir.List(), std::vector<std::string>{"prefs.sqlite"});
}

TEST_F(PlayerPrefsTest, WithoutAFileValuesLiveInMemoryAndAreSavedWhenOneOpens) {
    {
        // Puts two keys into the file first, one to be kept and one to be deleted while no file is
        // open.
        Reopen();
        PlayerPrefs::SetInt("OnDisk", 1);
        PlayerPrefs::SetInt("DeletedMeanwhile", 2);
        PlayerPrefs::Close();
    }
    engine::LogCapture capture;
    PlayerPrefs::SetInt("Coins", 40);
    PlayerPrefs::SetString("Name", "Ana");
    BinaryPrefs::SetDouble("LastDay", 45000.5);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ana");
    EXPECT_EQ(BinaryPrefs::GetDouble("LastDay"), 45000.5);
    // Memory doesn't hold this key, yet the delete must be remembered and carried out on the file
    // at the next Open.
    PlayerPrefs::DeleteKey("DeletedMeanwhile");
    // Before the file opens nothing of it is known.
    EXPECT_FALSE(PlayerPrefs::HasKey("OnDisk"));
    // Several writes without a file give a single warning, not one for each call.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "memory only"));

    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(m_File, &error)) << error;
    // After Open both sides are visible: Coins was set in memory and OnDisk was loaded from the
    // file.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("OnDisk"), 1);
    // Shows that the merged values were written to the file and weren't just held in memory.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ana");
    EXPECT_EQ(BinaryPrefs::GetDouble("LastDay"), 45000.5);
    EXPECT_EQ(PlayerPrefs::GetInt("OnDisk"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("DeletedMeanwhile"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);

    // A clear made in memory empties the file's preferences too, but not its BinaryPrefs.
    PlayerPrefs::Close();
    // The order has to survive until Open: the clear applies to what the file held, and
    // AfterClear, set later, must not fall to it.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("AfterClear", 1);
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("OnDisk"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("AfterClear"), 1);
    EXPECT_EQ(BinaryPrefs::GetDouble("LastDay"), 45000.5);
}

TEST_F(PlayerPrefsTest, AFileThatCannotOpenLeavesTheGameRunningInMemory) {
    // The parent folder doesn't exist, so the database file can't be created there.
    const auto unusable = m_Dir / "missing folder" / "prefs.sqlite";
    engine::LogCapture capture;
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Open(unusable, &error));
    EXPECT_NE(error.find(unusable.string()), std::string::npos) << error;
    PlayerPrefs::SetInt("Level", 4);
    BinaryPrefs::SetInt("Sessions", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
    EXPECT_EQ(BinaryPrefs::GetInt("Sessions"), 2);
    // One warning in total, for the failed Open and the writes after it, and it names the path.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, unusable.string()));
}

TEST_F(PlayerPrefsTest, ReadsComeFromMemoryOnceLoaded) {
    Reopen();
    PlayerPrefs::SetInt("Level", 3);
    // Without this, the pending write of 3 could reach the file after the 9 below and replace it.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Another writer changes the file behind the facade's back, after its write is on disk.
    engine::KeyValueStore other;
    ASSERT_TRUE(other.Open(m_File));
    // "prefs" is the namespace in which PlayerPrefs keeps its keys, as the reads after the reopen
    // show.
    ASSERT_TRUE(other.SetInt("prefs", "Level", 9));
    ASSERT_TRUE(other.SetInt("prefs", "Added", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("Added"));
    other.Close();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("Added"));
}

TEST_F(PlayerPrefsTest, WritesSurviveAKilledProcess) {
    // SetUp has closed the preferences, so the child starts without an open database; a SQLite
    // connection must not be carried across a fork.
    int code = RunInChild([&] {
        if (!PlayerPrefs::Open(m_File)) return 1;
        PlayerPrefs::SetInt("Coins", 10);
        // Set twice, so that the file must end up with the later value, 250, and not with 10.
        PlayerPrefs::SetInt("Coins", 250);
        PlayerPrefs::SetString("Name", "木");
        BinaryPrefs::SetDouble("LastDay", 45000.25);
        BinaryPrefs::SetInt("Sessions", 3);
        // What an app does when it is paused: after that, the values are on disk.
        if (!PlayerPrefs::Save()) return 3;
        // No Close, no exit handlers: as if the player's phone killed the paused game.
        ::raise(SIGKILL);
        return 2;
    });
    // Proves that the child got past Save: 1 would mean that Open failed, 3 that Save did, and 2
    // that the signal didn't end the process.
    ASSERT_EQ(code, -SIGKILL);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "木");
    EXPECT_EQ(BinaryPrefs::GetDouble("LastDay"), 45000.25);
    EXPECT_EQ(BinaryPrefs::GetInt("Sessions"), 3);
}

} // namespace
