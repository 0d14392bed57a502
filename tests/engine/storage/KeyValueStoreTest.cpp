/*
 * Runs a typed key-value store against real SQLite files and checks what it keeps, refuses and
 * repairs. The fixture gives a test its own scratch folder, file path and closed store; a test
 * opens the store, writes, then often closes and reopens it so that later reads must come from the
 * file. The damage tests build bad files first, partly with plain SQLite calls, and then watch
 * three things together: the result of Open, the captured warnings and the names left in the
 * folder. A file that can't be opened at all is reported and stays put, while one that opens as
 * something else is moved aside and replaced by an empty store.
 */
#include "engine/storage/KeyValueStore.h"

#include "ScratchDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <sqlite3.h>

namespace {

using engine::KeyValueStore;
using Value = KeyValueStore::Value;

// Equal in type and bits, so -0.0 differs from 0.0 and NaN equals NaN.
bool SameValue(const Value& a, const Value& b) {
    // Must come first: std::get<double>(b) below would throw if b held another type. It also keeps
    // the integer 2 apart from the double 2.0.
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) {
        double y = std::get<double>(b);
        // The second half accepts two NaNs whose sign or payload bits differ; for other doubles
        // the bits alone decide.
        return std::memcmp(x, &y, sizeof y) == 0 || (std::isnan(*x) && std::isnan(y));
    }
    return a == b;
}

// Used for failure messages. Streams print six significant digits by default, so two doubles that
// fail SameValue can still look alike here.
std::string Describe(const Value& value) {
    return std::visit(
        [](const auto& v) {
            std::ostringstream out;
            out << v;
            return out.str();
        },
        value);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this helper, not from the test that called it, so the test
    // is marked failed but its body runs on.
    void OpenStore() {
        std::string error;
        ASSERT_TRUE(m_Store.Open(m_File, &error)) << error;
    }

    ScratchDir m_Dir;
    // Member order matters: the path is built from m_Dir, so m_Dir is declared first, and m_Store,
    // declared last, is destroyed before the folder object.
    std::filesystem::path m_File = m_Dir / "store.sqlite";
    KeyValueStore m_Store;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripExactlyAcrossReopen) {
    // The explicit types pick the variant's alternative. "integral double" and "numeric text"
    // catch a column whose SQLite affinity would turn 2.0 into 2 or "42" into 42, and NaN is here
    // because SQLite stores a bound NaN as NULL. The text with a nul needs its length 3, or the
    // string would end after "a".
    const std::pair<std::string, Value> cases[] = {
        {"zero", int64_t{0}},
        {"minus one", int64_t{-1}},
        {"int64 min", std::numeric_limits<int64_t>::min()},
        {"int64 max", std::numeric_limits<int64_t>::max()},
        {"pi", 3.141592653589793},
        {"negative zero", -0.0},
        {"largest double", DBL_MAX},
        {"smallest denormal", std::numeric_limits<double>::denorm_min()},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"empty text", std::string()},
        {"unicode text", std::string("木の渦 — Ünïcödé ✨🪵")},
        {"text with nul", std::string("a\0b", 3)},
        {"integral double", 2.0},
        {"numeric text", std::string("42")},
        {"long text", std::string(200000, 'w')},
        {"", std::string("empty key")},
        {"ключ 🔑", int64_t{7}},
    };
    OpenStore();
    for (const auto& [key, value] : cases) {
        std::string error;
        ASSERT_TRUE(m_Store.Set("ns", key, value, &error)) << key << ": " << error;
    }
    // Pass 0 reads in the session that wrote the values; the close and open at the end of the loop
    // body make pass 1 read what reached the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
        for (const auto& [key, value] : cases) {
            std::optional<Value> read = m_Store.Get("ns", key);
            ASSERT_TRUE(read) << key;
            EXPECT_TRUE(SameValue(*read, value)) << key << ": " << Describe(*read);
        }
        m_Store.Close();
        EXPECT_FALSE(m_Store.IsOpen());
        OpenStore();
    }
}

// Typed reads don't convert: the text "12" is not the integer 12, and the integer 5 is not the
// double 5.0. The defaults differ from the stored values, so a returned default can't be mistaken
// for a hit.
TEST_F(KeyValueStoreTest, TypedReadsGiveTheDefaultForAbsentOrOtherTypes) {
    OpenStore();
    m_Store.SetInt("ns", "int", 5);
    m_Store.SetDouble("ns", "double", 2.5);
    m_Store.SetText("ns", "text", "12");
    for (const char* key : {"absent", "double", "text"})
        EXPECT_EQ(m_Store.GetInt("ns", key, -9), -9) << key;
    for (const char* key : {"absent", "int", "text"})
        EXPECT_EQ(m_Store.GetDouble("ns", key, -9.5), -9.5) << key;
    for (const char* key : {"absent", "int", "double"})
        EXPECT_EQ(m_Store.GetText("ns", key, "def"), "def") << key;
    EXPECT_EQ(m_Store.GetInt("ns", "int", -9), 5);
    EXPECT_EQ(m_Store.GetDouble("ns", "double"), 2.5);
    EXPECT_EQ(m_Store.GetText("ns", "text"), "12");

    // A new value replaces the old one whatever its type.
    m_Store.SetText("ns", "int", "now text");
    EXPECT_EQ(m_Store.GetInt("ns", "int", -9), -9);
    EXPECT_EQ(m_Store.GetText("ns", "int"), "now text");
}

TEST_F(KeyValueStoreTest, DeletesStayInsideTheirNamespace) {
    OpenStore();
    // The same two keys go into both namespaces, so a delete that matched on the key alone would
    // show up in the other one.
    for (const char* ns : {"a", "b"}) {
        m_Store.SetInt(ns, "x", 1);
        m_Store.SetInt(ns, "y", 2);
    }
    EXPECT_EQ(m_Store.GetInt("c", "x", -1), -1);

    ASSERT_TRUE(m_Store.Delete("a", "x"));
    EXPECT_FALSE(m_Store.Has("a", "x"));
    EXPECT_TRUE(m_Store.Has("a", "y"));
    EXPECT_TRUE(m_Store.Has("b", "x"));
    // Deleting a key that isn't there counts as success, since the key is absent afterwards either
    // way.
    EXPECT_TRUE(m_Store.Delete("a", "never set"));

    ASSERT_TRUE(m_Store.DeleteAll("b"));
    // The reopen shows that both kinds of delete reached the file and not just the session.
    m_Store.Close();
    OpenStore();
    EXPECT_TRUE(m_Store.Has("a", "y"));
    EXPECT_FALSE(m_Store.Has("a", "x"));
    auto b = m_Store.Entries("b");
    // A namespace without entries gives a present but empty list. A missing result means failure,
    // as with the closed store in the next test.
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->empty());
    auto a = m_Store.Entries("a");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), 1u);
    EXPECT_EQ((*a)[0].key, "y");
}

// The fixture's store is never opened here. Writes report an error, while reads act as if the key
// were absent.
TEST_F(KeyValueStoreTest, ClosedStoreRefusesWritesAndReadsDefaults) {
    std::string error;
    EXPECT_FALSE(m_Store.SetInt("ns", "k", 1, &error));
    EXPECT_NE(error.find("not open"), std::string::npos);
    EXPECT_EQ(m_Store.GetInt("ns", "k", 3), 3);
    EXPECT_FALSE(m_Store.Has("ns", "k"));
    EXPECT_FALSE(m_Store.Entries("ns"));
}

TEST_F(KeyValueStoreTest, UnusableFileFailsWithoutBeingMoved) {
    // A directory under the store's name can't be opened as a database, yet it isn't a damaged one
    // either, so it must keep its name.
    std::filesystem::create_directory(m_File);
    std::string error;
    EXPECT_FALSE(m_Store.Open(m_File, &error));
    EXPECT_NE(error.find(m_File.string()), std::string::npos) << error;
    EXPECT_FALSE(m_Store.IsOpen());
    EXPECT_EQ(m_Dir.List(), std::vector<std::string>{"store.sqlite"});

    const auto inMissingFolder = m_Dir / "missing" / "store.sqlite";
    // Cleared so that the check below sees the message of this second Open and nothing from the
    // first.
    error.clear();
    EXPECT_FALSE(m_Store.Open(inMissingFolder, &error));
    EXPECT_NE(error.find(inMissingFolder.string()), std::string::npos) << error;
}

// Builds a database file with plain SQLite, as another program would.
void MakeSqlite(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // EXPECT rather than ASSERT, so that a failing statement still reaches the free and the close
    // below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    // sqlite3_exec allocates the message and leaves freeing it to the caller; sqlite3_free does
    // nothing on null, the case without an error.
    sqlite3_free(message);
    sqlite3_close(db);
}

// One way to spoil a store file: make receives the path where the store will later be opened and
// leaves the bad file there, and name labels the case in failures.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// In each case Open must succeed, warn once, keep the old file byte for byte under a new name and
// start empty.
TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const Damage cases[] = {
        {"random bytes",
         [](const std::filesystem::path& file) {
             // The fixed seed gives the same bytes on each run, so a failure can be repeated.
             std::mt19937 random(99);
             std::string bytes(8192, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             WriteBytes(file, bytes);
             // SQLite looks for these two names beside the database. Left behind, they would lie
             // next to the fresh store as if they were its own.
             WriteBytes(file.string() + "-wal", "stale journal");
             WriteBytes(file.string() + "-shm", "stale index");
         }},
        {"truncated database",
         [](const std::filesystem::path& file) {
             KeyValueStore store;
             ASSERT_TRUE(store.Open(file));
             // 400 texts of 300 characters are 120000 bytes, well above the 65536 that the size
             // check below asks for, so the cut goes through real data.
             for (int i = 0; i < 400; ++i)
                 store.SetText("ns", "key" + std::to_string(i), std::string(300, 'a' + i % 26));
             store.Close();
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 16u * 4096u);
             // The cut keeps the header and lands inside a page: with 4096-byte pages, 32 pages
             // would shrink to 65536 + 1000 bytes, which is 16 pages and a fragment.
             WriteBytes(file, bytes.substr(0, bytes.size() / 2 + 1000));
         }},
        {"foreign database",
         [](const std::filesystem::path& file) {
             MakeSqlite(file, "CREATE TABLE scores(id INTEGER PRIMARY KEY, name TEXT);"
                              "INSERT INTO scores(name) VALUES ('someone else');");
         }},
        {"foreign database with a live journal",
         [](const std::filesystem::path& file) {
             // Killed before closing, so its last rows exist only in the -wal file.
             int code = RunInChild([&] {
                 sqlite3* db = nullptr;
                 if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
                 if (sqlite3_exec(db,
                                  "PRAGMA journal_mode = WAL; CREATE TABLE log(line TEXT);"
                                  "INSERT INTO log VALUES ('only in the journal');",
                                  nullptr, nullptr, nullptr) != SQLITE_OK)
                     return 2;
                 ::raise(SIGKILL);
                 return 3;
             });
             ASSERT_EQ(code, -SIGKILL);
             // Confirms the setup: a clean close would normally have folded the journal into the
             // database and removed it.
             ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
         }},
        {"foreign tables under our names",
         [](const std::filesystem::path& file) {
             // The table names match the store's but the columns don't, so a check by name alone
             // would accept this file.
             MakeSqlite(file, "CREATE TABLE meta(name TEXT, value);"
                              "CREATE TABLE entries(id INTEGER, data BLOB);");
         }},
        {"no table of ours beside a foreign one",
         [](const std::filesystem::path& file) {
             {
                 // The inner scope ends the store's life before plain SQLite changes the file. The
                 // next two cases do the same.
                 KeyValueStore store;
                 ASSERT_TRUE(store.Open(file));
             }
             MakeSqlite(file, "CREATE TABLE notes(line TEXT); DROP TABLE entries;");
         }},
        {"someone else's trigger on our table",
         [](const std::filesystem::path& file) {
             {
                 KeyValueStore store;
                 ASSERT_TRUE(store.Open(file));
             }
             // With this trigger in place an insert would wipe the table, so a foreign trigger on
             // entries counts as damage although both tables are intact.
             MakeSqlite(file, "CREATE TABLE notes(line TEXT); CREATE TRIGGER wipe AFTER INSERT "
                              "ON entries BEGIN DELETE FROM entries; END;");
         }},
        {"our layout, other version",
         [](const std::filesystem::path& file) {
             {
                 KeyValueStore store;
                 ASSERT_TRUE(store.Open(file));
             }
             // The tables are sound here; the version number alone makes the store set the file
             // aside.
             MakeSqlite(file, "UPDATE meta SET value = 99 WHERE name = 'version';");
         }},
    };
    // The whole name must match, so store.sqlite.damaged-12345678-123456 counts as a moved
    // database but the same name with -wal after it does not.
    const std::regex movedName(R"(store\.sqlite\.damaged-\d{8}-\d{6})");
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the search for moved files can't find those of an earlier
        // case.
        ScratchDir dir;
        const auto file = dir / "store.sqlite";
        c.make(file);
        // Read before Open, as the reference for the comparison with the moved file.
        const std::string original = ReadBytes(file);
        const bool hasJournal = std::filesystem::exists(dir / "store.sqlite-wal");
        const std::string originalJournal = ReadBytes(dir / "store.sqlite-wal");

        KeyValueStore store;
        {
            engine::LogCapture capture;
            std::string error;
            ASSERT_TRUE(store.Open(file, &error)) << error;
            EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
            std::vector<std::string> moved;
            for (const std::string& name : dir.List())
                if (std::regex_match(name, movedName)) moved.push_back(name);
            // Fatal on purpose, because the lines below index moved[0].
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, (dir / moved[0]).string()));
            // Compared as a flag: a failure would dump kilobytes of binary.
            EXPECT_TRUE(ReadBytes(dir / moved[0]) == original) << "moved file was changed";
            if (hasJournal) {
                // Had the store let SQLite recover the foreign database in place, its journal
                // would have been merged or reset and these bytes would differ.
                EXPECT_TRUE(ReadBytes(dir / (moved[0] + "-wal")) == originalJournal)
                    << "moved journal was changed";
                // The shared-memory index is rebuilt by whoever opens the file; only its
                // place matters.
                EXPECT_TRUE(std::filesystem::exists(dir / (moved[0] + "-shm")));
            }
        }
        auto entries = store.Entries("ns");
        ASSERT_TRUE(entries);
        // The truncated case had filled this same namespace, so an empty list also shows that
        // nothing is salvaged from the old file.
        EXPECT_TRUE(entries->empty());
        ASSERT_TRUE(store.SetInt("ns", "after", 17));
        store.Close();

        // The second Open must take the replacement for a sound store: no new warning, and the
        // value written before is there.
        engine::LogCapture capture;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(store.GetInt("ns", "after"), 17);
    }
}

// The counterpart of the damage cases: extra tables, indexes and views are tolerated as long as
// the store's own tables are sound and carry nothing foreign.
TEST_F(KeyValueStoreTest, UnknownTablesBesideSoundOnesAreLeftAloneAndTheValuesKept) {
    OpenStore();
    ASSERT_TRUE(m_Store.SetInt("prefs", "Level", 7));
    ASSERT_TRUE(m_Store.SetInt("prefs", "Coins", 1250));
    m_Store.Close();
    MakeSqlite(m_File, "CREATE TABLE notes(line TEXT); CREATE INDEX notes_line ON notes(line);"
                       "CREATE VIEW recent AS SELECT line FROM notes;"
                       "INSERT INTO notes VALUES ('written by a tool');");

    engine::LogCapture capture;
    OpenStore();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(m_Store.GetInt("prefs", "Level"), 7);
    EXPECT_EQ(m_Store.GetInt("prefs", "Coins"), 1250);
    EXPECT_TRUE(m_Store.SetInt("prefs", "Coins", 1300));
    m_Store.Close();
    for (const std::string& name : m_Dir.List())
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;

    // Read with plain SQLite after the store has opened, written and closed. Going through the
    // view checks that view, table and row all survived.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_File.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT line FROM recent;", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << "the unknown table keeps its rows";
    // The statement has to be finalized first; sqlite3_close refuses with SQLITE_BUSY while one is
    // pending.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    OpenStore();
    EXPECT_EQ(m_Store.GetInt("prefs", "Coins"), 1300);
}

TEST_F(KeyValueStoreTest, EmptyFileIsAFreshStoreNotDamage) {
    // SQLite treats a file of zero bytes as a new database, so there is nothing to rescue or warn
    // about.
    WriteBytes(m_File, "");
    engine::LogCapture capture;
    OpenStore();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(m_Store.SetDouble("ns", "k", 1.5));
    EXPECT_EQ(m_Dir.List().front(), "store.sqlite");
    for (const std::string& name : m_Dir.List())
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

// The two moves follow each other at once, so both copies may ask for the same name; the second
// must then find another.
TEST_F(KeyValueStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    for (const char* junk : {"first junk file, long enough to be a header......................"
                             "..........................................",
                             "second junk file, also long enough to be a header.............."
                             ".........................................."}) {
        WriteBytes(m_File, junk);
        OpenStore();
        m_Store.Close();
    }
    std::vector<std::string> contents;
    for (const std::string& name : m_Dir.List())
        if (name.find(".damaged-") != std::string::npos)
            contents.push_back(ReadBytes(m_Dir / name));
    // Sorted by content, so the checks don't depend on the order in which the folder lists the
    // copies.
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

} // namespace
