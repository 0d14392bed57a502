#include "engine/storage/AtomicFile.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace {

using engine::AtomicFile;

std::string SeededBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

TEST(AtomicFile, WritesNewFileAndReplacesItWholly) {
    ScratchDir dir;
    const auto file = dir / "save.bin";
    const std::string cases[] = {std::string("text\0with nul\xff", 14), SeededBytes(3 << 20), "",
                                 "short again"};
    for (const std::string& bytes : cases) {
        std::string error;
        ASSERT_TRUE(AtomicFile::Write(file, bytes, &error)) << error;
        EXPECT_EQ(ReadBytes(file), bytes);
        std::optional<std::string> read = AtomicFile::Read(file, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, bytes);
        EXPECT_EQ(dir.List(), std::vector<std::string>{"save.bin"}) << "temporary file left";
    }
}

TEST(AtomicFile, ReplacedFileKeepsItsMode) {
    ScratchDir dir;
    const auto file = dir / "private.json";
    WriteBytes(file, "old");
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(AtomicFile::Write(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadBytes(file), "new");
}

TEST(AtomicFile, FailedWriteLeavesOldContentAndNoTemporary) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "target-is-folder" / "inside");
    const auto intoFolder = dir / "target-is-folder";

    std::string error;
    EXPECT_FALSE(AtomicFile::Write(intoFolder, "bytes", &error));
    EXPECT_NE(error.find(intoFolder.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(intoFolder / "inside"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"target-is-folder"});

    const auto missing = dir / "no-such-folder" / "file";
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(missing, "bytes", &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
}

TEST(AtomicFile, ReadOnlyFolderRefusesTheWrite) {
    ScratchDir dir;
    // The child drops root's rights (root ignores folder permissions), so the folder must be
    // reachable by an unprivileged user.
    ::chmod(dir.Path().c_str(), 0755);
    const auto folder = dir / "locked";
    std::filesystem::create_directory(folder);
    const auto file = folder / "prefs.json";
    WriteBytes(file, "old content");
    ::chmod(file.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);

    int code = RunInChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
        std::string error;
        if (AtomicFile::Write(file, "new content", &error)) return 1;
        if (error.find(file.string()) == std::string::npos) return 2;
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: write succeeded, 2: error does not name the file, 10: setuid";
    EXPECT_EQ(ReadBytes(file), "old content");
    EXPECT_EQ(dir.List(folder), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFile, ReadRefusesMissingOddAndOversizedFiles) {
    ScratchDir dir;
    WriteBytes(dir / "thousand", std::string(1000, 'x'));
    // Sparse, so the test costs no disk; the default cap must refuse it before reading.
    {
        std::ofstream(dir / "huge").put('x');
        std::filesystem::resize_file(dir / "huge", AtomicFile::kDefaultMaxBytes + 1);
    }
    struct Case {
        const char* name;
        std::filesystem::path path;
        size_t cap;
        bool readable;
        const char* messagePart;
    };
    const Case cases[] = {
        {"at the cap", dir / "thousand", 1000, true, ""},
        {"one byte over the cap", dir / "thousand", 999, false, "limit"},
        {"over the default cap", dir / "huge", AtomicFile::kDefaultMaxBytes, false, "limit"},
        {"missing", dir / "absent", AtomicFile::kDefaultMaxBytes, false, "cannot open"},
        {"a folder", dir.Path(), AtomicFile::kDefaultMaxBytes, false, "not a regular file"},
        // Reports a size of 0 while holding more: the cap must hold on what is read.
        {"size that lies", "/proc/self/status", 16, false, "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<std::string> bytes = AtomicFile::Read(c.path, &error, c.cap);
        EXPECT_EQ(bytes.has_value(), c.readable) << error;
        if (c.readable) {
            EXPECT_EQ(bytes->size(), c.cap);
        } else {
            EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        }
    }
    std::optional<std::string> status = AtomicFile::Read("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

} // namespace
