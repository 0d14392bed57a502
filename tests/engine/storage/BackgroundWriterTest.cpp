/*
 * Tests the thread that does the disk writes, through the jobs that queue work for it: key-value
 * changes, whole files, appended lines and the prefs built on them. The usual path is to close a
 * Gate so the thread is stuck, queue several changes, open the Gate, flush, and then read the file
 * back. Runs() tells how many writes the queued changes were merged into. The thread and its hold
 * are shared by the whole process, so a test has to open its gate and end its hold before it
 * finishes.
 */
#include "engine/storage/BackgroundWriter.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/storage/AppendFileWriter.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/BinaryPrefs.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/KeyValueWriter.h"
#include "engine/storage/PlayerPrefs.h"

#include "ScratchDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

using engine::BackgroundWriter;
using engine::KeyValueStore;
using Value = KeyValueStore::Value;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so callers compare with content that is not empty.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds the writer's one thread inside a job until released, so that the writes made
// meanwhile pile up exactly as they do behind a slow disk.
class Gate : public BackgroundWriter::Job {
public:
    Gate() : Job("gate") {}
    // Opening comes first, since the flush would otherwise wait for a job that waits for the gate.
    // The flush has to happen here, while the mutex, the condition and the override still exist,
    // because the thread may be inside WritePending.
    ~Gate() override {
        Open();
        BackgroundWriter::Flush(*this);
    }
    // Returns once the thread is inside WritePending, so whatever is scheduled afterwards has to
    // queue. m_Entered is reset so that a second Close waits for its own run and not for an
    // earlier one. The mutex is free while the job is scheduled, as the job needs it to get in.
    void Close() {
        {
            std::lock_guard lock(m_Mutex);
            m_Open = false;
            m_Entered = false;
        }
        BackgroundWriter::Schedule(*this);
        std::unique_lock lock(m_Mutex);
        // The predicate covers a thread that entered before this wait began; its notification
        // would otherwise be missed.
        m_Changed.wait(lock, [&] { return m_Entered; });
    }
    // The gate stays open until the next Close, so opening it twice, as a test and then the
    // destructor do, does no harm.
    void Open() {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }

protected:
    // The wait gives up the mutex while it sleeps, which lets Close see m_Entered and lets Open
    // set m_Open. It returns true, so the gate itself counts as a write that worked.
    bool WritePending(std::string&) override {
        std::unique_lock lock(m_Mutex);
        m_Entered = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return m_Open; });
        return true;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = true;
    bool m_Entered = false;
};

class BackgroundWriterTest : public ::testing::Test {
protected:
    // The Gate needs a second thread: a job run on the test's own thread would wait for an Open
    // that the same thread could never reach.
    void SetUp() override { ASSERT_TRUE(BackgroundWriter::Threaded()); }
    ScratchDir m_Dir;
};

TEST_F(BackgroundWriterTest, ChangesReachTheFileInOrderWithTheLastOfEachKeyWinning) {
    using Kind = KeyValueStore::Change::Kind;
    struct Step {
        Kind kind;
        const char* ns;
        const char* key;
        Value value;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Listed in key order, because what is read back is sorted before the comparison.
        std::vector<std::pair<std::string, Value>> prefs; // what "prefs" holds at the end
    };
    const Case cases[] = {
        {"a key set again",
         {{Kind::Set, "prefs", "Credits", int64_t{1}},
          {Kind::Set, "prefs", "Credits", int64_t{2}},
          {Kind::Set, "prefs", "Credits", int64_t{3}}},
         {{"Credits", int64_t{3}}}},
        {"a type changes",
         {{Kind::Set, "prefs", "k", int64_t{1}},
          {Kind::Set, "prefs", "k", std::string("text")},
          {Kind::Set, "prefs", "k", 2.5}},
         {{"k", 2.5}}},
        {"set after delete",
         {{Kind::Set, "prefs", "a", int64_t{1}},
          {Kind::Delete, "prefs", "a", {}},
          {Kind::Set, "prefs", "a", int64_t{7}}},
         {{"a", int64_t{7}}}},
        {"delete after set",
         {{Kind::Set, "prefs", "a", int64_t{1}}, {Kind::Delete, "prefs", "a", {}}},
         {}},
        {"clear in between",
         {{Kind::Set, "prefs", "old", int64_t{1}},
          {Kind::Set, "binary", "kept", int64_t{5}},
          {Kind::DeleteAll, "prefs", "", {}},
          {Kind::Set, "prefs", "new", int64_t{2}}},
         {{"new", int64_t{2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a database of its own, so entries from one case cannot turn up in the
        // next.
        const std::filesystem::path file = m_Dir / (std::string(c.name) + ".sqlite");
        // Declared before the writer and so destroyed after it.
        Gate gate;
        engine::KeyValueWriter writer("test");
        ASSERT_TRUE(writer.Open(file));
        gate.Close();
        for (const Step& step : c.steps) {
            if (step.kind == Kind::Set) writer.Set(step.ns, step.key, step.value);
            if (step.kind == Kind::Delete) writer.Delete(step.ns, step.key);
            if (step.kind == Kind::DeleteAll) writer.DeleteAll(step.ns);
        }
        // Has to come before the flush, which would otherwise wait behind the held gate for ever.
        gate.Open();
        std::string error;
        ASSERT_TRUE(writer.Flush(&error)) << error;
        EXPECT_EQ(writer.Runs(), 1u) << "everything that piled up is one transaction";

        // Another reader of the file sees it all.
        KeyValueStore reader;
        ASSERT_TRUE(reader.Open(file));
        auto entries = reader.Entries("prefs");
        ASSERT_TRUE(entries);
        std::vector<std::pair<std::string, Value>> found;
        for (auto& entry : *entries)
            found.emplace_back(entry.key, entry.value);
        // Sorting makes the comparison independent of the order in which Entries returns the keys.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.prefs);
        if (std::string(c.name) == "clear in between")
            EXPECT_EQ(reader.GetInt("binary", "kept"), 5) << "other namespaces stay";
    }
}

// Both prefs classes end up in one file, under the namespaces "prefs" and "binary". While the gate
// is closed the getters answer with values that the file does not hold yet.
TEST_F(BackgroundWriterTest, PrefsReadAtOnceWhileTheDiskIsBusyAndAreDurableAfterSave) {
    const std::filesystem::path file = m_Dir / "prefs.sqlite";
    ASSERT_TRUE(engine::PlayerPrefs::Open(file));
    Gate gate;
    gate.Close();
    for (int coin = 1; coin <= 200; ++coin) {
        engine::PlayerPrefs::SetInt("Credits", coin);
        engine::BinaryPrefs::SetDouble("Balance", coin * 0.5);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Credits"), coin) << "reads never wait";
    }
    {
        // A second store opened on the file sees what is on disk and not what the prefs keep in
        // memory. The block closes it again before the writing starts.
        KeyValueStore reader;
        ASSERT_TRUE(reader.Open(file));
        EXPECT_FALSE(reader.Has("prefs", "Credits")) << "the writer is held: nothing written yet";
    }
    gate.Open();
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("prefs", "Credits"), 200);
    // The last of the 200 rounds wins: 200 * 0.5 is 100.0.
    EXPECT_EQ(reader.GetDouble("binary", "Balance"), 100.0);
    // The prefs are shared by the process, so they are closed before the scratch folder with their
    // file goes away.
    engine::PlayerPrefs::Close();
}

// Fifty snapshots queue up behind the gate. A whole file replaces its predecessor, so the older 49
// can be dropped and a single run writes number 50.
TEST_F(BackgroundWriterTest, OnlyTheNewestSnapshotOfAFileIsWritten) {
    const std::filesystem::path file = m_Dir / "progress.json";
    engine::AtomicFileWriter writer("progress");
    Gate gate;
    gate.Close();
    for (int i = 1; i <= 50; ++i)
        writer.Write(file, "{\"coins\": " + std::to_string(i) + "}\n");
    EXPECT_FALSE(std::filesystem::exists(file));
    gate.Open();
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(ReadFile(file), "{\"coins\": 50}\n");
    EXPECT_EQ(writer.Runs(), 1u);
    EXPECT_EQ(m_Dir.List(), std::vector<std::string>{"progress.json"}) << "no temporary left";
}

// A start that may still fail holds the writer. Nothing is written meanwhile; a flush with
// nothing of its own queued (a reader making sure the disk is current) leaves the hold alone,
// and one that waits for queued data (its caller needs the disk now) ends it, as Release does.
TEST_F(BackgroundWriterTest, AHoldKeepsWritesOffTheDiskUntilReleasedOrAQueuedWriteIsFlushed) {
    const std::filesystem::path held = m_Dir / "held.json", other = m_Dir / "other.json";
    engine::AtomicFileWriter writer("held"), reader("other");
    // Gives the thread 30 ms to make a write it should not make. On a slow machine that may be too
    // short to catch a mistake, but it cannot make correct behaviour fail.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };

    BackgroundWriter::Hold();
    writer.Write(held, "1");
    settle();
    EXPECT_FALSE(std::filesystem::exists(held));
    // This job has nothing queued, so its flush returns true at once and "held.json" must still be
    // absent afterwards.
    ASSERT_TRUE(reader.Flush());
    settle();
    EXPECT_FALSE(std::filesystem::exists(held)) << "a flush with nothing queued ended the hold";
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(ReadFile(held), "1");

    // The flush above ended the first hold, so the way through Release needs a new one.
    BackgroundWriter::Hold();
    reader.Write(other, "2");
    settle();
    EXPECT_FALSE(std::filesystem::exists(other));
    BackgroundWriter::Release();
    ASSERT_TRUE(reader.Flush());
    EXPECT_EQ(ReadFile(other), "2");
}

// Both kinds of writer go through the same steps but keep different things after a failure: a
// whole file keeps its newest content, so "3" is left, while appended lines keep them all in
// order, "1", "2" and "3".
TEST_F(BackgroundWriterTest, ARefusedWriteIsLoggedOnceKeptAndWrittenWhenTheDiskTakesIt) {
    struct Writer {
        const char* name;
        std::function<void(int)> write;
        std::function<bool()> flush;
        std::filesystem::path file;
        std::string expected;
    };
    const std::filesystem::path folder = m_Dir / "saves";
    engine::AtomicFileWriter whole("Whole file");
    engine::AppendFileWriter lines("Lines");
    const Writer writers[] = {
        {"whole file", [&](int i) { whole.Write(folder / "whole.json", std::to_string(i)); },
         [&] { return whole.Flush(); }, folder / "whole.json", "3"},
        {"appended lines", [&](int i) { lines.Append(folder / "lines.jsonl", std::to_string(i)); },
         [&] { return lines.Flush(); }, folder / "lines.jsonl", "1\n2\n3\n"},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // A folder stands where the file should be: every write is refused.
        std::filesystem::create_directories(w.file);
        engine::LogCapture log;
        w.write(1);
        w.write(2);
        // The flush returns although the write failed, so it does not wait for the disk to
        // recover. The content stays queued for the next attempt.
        EXPECT_FALSE(w.flush()) << "a failure is not reported as success";
        // Queued while the earlier failure still stands, so new content has to join what was kept
        // without a second warning.
        w.write(3);
        EXPECT_FALSE(w.flush());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "one warning, not one a retry";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, w.file.string()));

        // Takes away the empty folder that blocked the path. The next flush has to succeed with no
        // further write call, from the kept content alone.
        std::filesystem::remove(w.file);
        EXPECT_TRUE(w.flush()) << "the kept content is tried again";
        EXPECT_EQ(ReadFile(w.file), w.expected) << "nothing lost, nothing twice";
    }
}

// AtomicFile::Write refuses a path whose parent is missing; the queued writer creates "a" and
// "a/b" first.
TEST_F(BackgroundWriterTest, AWholeFileGetsTheFolderItNeeds) {
    engine::AtomicFileWriter writer("nested");
    const std::filesystem::path file = m_Dir / "a" / "b" / "file.json";
    writer.Write(file, "{}");
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(ReadFile(file), "{}");
}

TEST_F(BackgroundWriterTest, TheWriterThreadNeverLogsItHandsFailuresBack) {
    engine::AtomicFileWriter writer("Report");
    engine::LogCapture log;
    Gate gate;
    gate.Close();
    std::filesystem::create_directories(m_Dir / "report.json");
    writer.Write(m_Dir / "report.json", "{}");
    gate.Open();
    // Wait for the failed write without reporting it (Flush would report).
    while (writer.Runs() == 0)
        std::this_thread::yield();
    // Runs() counts a failed attempt too, which is what ended the loop above. The failure is known
    // by now but has not been logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "only the owner's thread logs";
    // Logs the stored failure on the thread that calls it, here the test's own, and clears it, so
    // the second call below adds nothing.
    BackgroundWriter::ReportFailures();
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Report: not saved"));
    BackgroundWriter::ReportFailures();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "told once";
}

// No flush is called here. The writer is declared after the gate and so destroyed first, at the
// end of the block, when the gate is already open; its destructor has to get the content onto the
// disk.
TEST_F(BackgroundWriterTest, AWriterLeftUnflushedWritesBeforeItGoes) {
    const std::filesystem::path file = m_Dir / "last.json";
    {
        Gate gate;
        gate.Close();
        engine::AtomicFileWriter writer("last");
        writer.Write(file, "newest");
        gate.Open();
    }
    EXPECT_EQ(ReadFile(file), "newest");
}

// In the torn case the file holds a line without its newline. The writer ends that line first, so
// {"x": stays a broken line by itself and "a" starts on a new one.
TEST_F(BackgroundWriterTest, LinesGoOnlyToARegularFileAndATornLineIsEnded) {
    struct Case {
        const char* name;
        // Puts something at the path before the writer first sees it; for "new file" it does
        // nothing.
        std::function<void(const std::filesystem::path&)> plant;
        std::string expected; // empty: refused
    };
    const Case cases[] = {
        {"new file", [](const auto&) {}, "a\nb\n"},
        {"torn last line", [](const auto& p) { std::ofstream(p) << "{\"x\":"; }, "{\"x\":\na\nb\n"},
        {"fifo", [](const auto& p) { ::mkfifo(p.c_str(), 0644); }, ""},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, ""},
        {"symlink", [](const auto& p) { std::filesystem::create_symlink("elsewhere", p); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = m_Dir / (std::string(c.name) + ".jsonl");
        c.plant(file);
        engine::AppendFileWriter writer("lines");
        engine::LogCapture log;
        writer.Append(file, "a");
        writer.Append(file, "b");
        const bool ok = writer.Flush();
        EXPECT_EQ(ok, !c.expected.empty());
        if (ok)
            EXPECT_EQ(ReadFile(file), c.expected);
        else
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string()));
        // The planted link points at a name that does not exist, so an open that followed it and
        // was allowed to create files would have made "elsewhere".
        EXPECT_FALSE(std::filesystem::exists(m_Dir / "elsewhere")) << "a link is not followed";
    }
}

// A write that takes its time, as one behind a slow disk does.
class SlowWrite : public BackgroundWriter::Job {
public:
    SlowWrite() : Job("slow") {}
    // Waits until the thread is done with this object, which must not go away while WritePending
    // is running.
    ~SlowWrite() override { BackgroundWriter::Flush(*this); }
    bool written = false; // read after a flush only

protected:
    // The flag is set after the 50 ms, so a caller that went on without waiting would most likely
    // still find it false.
    bool WritePending(std::string&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = true;
        return true;
    }
};

TEST_F(BackgroundWriterTest, LosingTheFocusWaitsForEveryQueuedWrite) {
    engine::World world;
    SlowWrite slow;
    BackgroundWriter::Schedule(slow);
    // A paused app may be ended without a word: its saves must be on disk when the pause is
    // handled.
    engine::App::FocusChanged(world, false);
    EXPECT_TRUE(slow.written);
    EXPECT_EQ(slow.Runs(), 1u);
    engine::App::FocusChanged(world, true);
}

} // namespace
