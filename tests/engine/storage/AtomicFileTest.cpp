/*
 * Runs AtomicFile against real files, FIFOs, devices, folders and links in a scratch folder. The
 * tests set up the entries, call Write, Read, CanReplace or OpenForReading, then look at the disk
 * itself: the bytes, the mode, the kind of entry and the folder listing, where a leftover
 * temporary would show. Refusals are also judged by their message, which has to name the path. Two
 * tests work in a child process, one because giving up root's rights cannot be undone, the other
 * because a wrong read could wait for ever.
 */
#include "engine/storage/AtomicFile.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using engine::AtomicFile;

// The seed is fixed and the standard defines mt19937's output, so a failing run can be repeated
// with the same bytes. Keeping the low byte of each draw mixes in nuls, newlines and bytes above
// 127.
std::string SeededBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// The four contents go to one path in turn, so each write after the first replaces a file of
// another length.
TEST(AtomicFile, WritesNewFileAndReplacesItWholly) {
    ScratchDir dir;
    const auto file = dir / "save.bin";
    // The length 14 is given because a constructor from a plain literal would stop at the nul: 4 +
    // 1 + 8 + 1 bytes. The 3 MiB content comes before the empty one and the 11 bytes of "short
    // again", so a tail kept from a longer file would show.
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
    // A file put in place by a rename brings its own mode along, so the 0600 set here survives
    // only if Write carries it over to the new file.
    WriteBytes(file, "old");
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(AtomicFile::Write(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits: a regular file with this mode has st_mode 0100600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadBytes(file), "new");
}

TEST(AtomicFile, FailedWriteLeavesOldContentAndNoTemporary) {
    ScratchDir dir;
    // The folder is given a child so that the check below can tell an untouched folder from one
    // that was removed and made again.
    std::filesystem::create_directories(dir / "target-is-folder" / "inside");
    const auto intoFolder = dir / "target-is-folder";

    std::string error;
    EXPECT_FALSE(AtomicFile::Write(intoFolder, "bytes", &error));
    EXPECT_NE(error.find(intoFolder.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(intoFolder / "inside"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"target-is-folder"});

    // Here the parent folder is what is missing. Write reports that and does not create it.
    const auto missing = dir / "no-such-folder" / "file";
    // Emptied so that the text searched below can come from the second call alone.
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
    // The file has to exist before its folder is locked: with mode 0555 an ordinary user can enter
    // and list the folder but add no entry, so this setup would be refused too.
    WriteBytes(file, "old content");
    ::chmod(file.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);

    // The change of user holds for a whole process and cannot be taken back, so the child makes it
    // and the parent keeps its rights for the checks that follow.
    int code = RunInChild([&] {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. An ordinary user fails the first test and skips both calls.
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

// The kind of entry at a path, and which device it is, to see that a refused write left it.
std::string KindAt(const std::filesystem::path& path) {
    // lstat looks at the link itself. With stat, "to-fifo" would be reported as a fifo, and a link
    // replaced by its target would go unnoticed.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "missing";
    if (S_ISLNK(info.st_mode)) return "symlink";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISDIR(info.st_mode)) return "folder";
    // The device numbers are part of the answer, so one device swapped for another shows as well:
    // the copy of /dev/null gives "char 1:3".
    if (S_ISCHR(info.st_mode))
        return "char " + std::to_string(major(info.st_rdev)) + ":" +
               std::to_string(minor(info.st_rdev));
    return S_ISREG(info.st_mode) ? "file" : "other";
}

// Renaming over a path replaces whatever is there: a device, a FIFO or a folder must never
// become a plain file. The device is a private copy of /dev/null (never the real one).
TEST(AtomicFile, WriteRefusesToReplaceAnythingButARegularFile) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Making a device needs privileges. Where mknod fails, the "null" case is skipped and the
    // others still run.
    const bool haveDevice = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    std::filesystem::create_directory(dir / "folder");
    // Link targets are relative and resolve from the link's own folder, so "fifo" means the one
    // made above.
    std::filesystem::create_symlink("fifo", dir / "to-fifo");
    std::filesystem::create_symlink("absent", dir / "to-nothing");
    // The two links name each other, so following either never ends at a file and the system gives
    // up with its "too many levels of symbolic links" error.
    std::filesystem::create_symlink("loop-b", dir / "loop-a");
    std::filesystem::create_symlink("loop-a", dir / "loop-b");
    struct Case {
        const char* name;
        const char* messagePart;
        bool needsDevice;
    };
    const Case cases[] = {
        {"fifo", "a FIFO", false},
        {"null", "a character device", true},
        {"folder", "a folder", false},
        {"to-fifo", "a symlink to a FIFO", false},
        {"to-nothing", "a symlink to nothing", false},
        {"loop-a", "symbolic links", false},
    };
    // Taken after the whole setup, so the comparison at the end sees both an entry that vanished
    // and a temporary that stayed.
    const std::vector<std::string> before = dir.List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsDevice && !haveDevice) continue; // mknod needs root's rights
        const auto path = dir / c.name;
        // Recorded before the calls and compared after them. For "to-fifo" it is "symlink", so the
        // link has to outlast the refusal too.
        const std::string kind = KindAt(path);
        std::string error, check;
        EXPECT_FALSE(AtomicFile::CanReplace(path, &check));
        EXPECT_FALSE(AtomicFile::Write(path, "bytes", &error));
        // CanReplace and Write have to refuse with the same text, so a caller who asks first gets
        // the reason the write would give.
        EXPECT_EQ(error, check);
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_EQ(KindAt(path), kind);
    }
    EXPECT_EQ(KindAt(dir / "absent"), "missing") << "a dangling link must not create its target";
    EXPECT_EQ(dir.List(), before) << "temporary file left";
}

// A link is kept: the regular file it names is replaced, in that file's own folder.
TEST(AtomicFile, WriteThroughASymlinkReplacesTheFileItNames) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "real");
    WriteBytes(dir / "real" / "save.json", "old");
    ::chmod((dir / "real" / "save.json").c_str(), 0600);
    // The target is relative to the link's folder, not to the working directory of the process, so
    // Write has to resolve it from there.
    std::filesystem::create_symlink("real/save.json", dir / "link.json");

    std::string error;
    ASSERT_TRUE(AtomicFile::CanReplace(dir / "link.json", &error)) << error;
    ASSERT_TRUE(AtomicFile::Write(dir / "link.json", "new", &error)) << error;
    EXPECT_EQ(KindAt(dir / "link.json"), "symlink");
    EXPECT_EQ(ReadBytes(dir / "real" / "save.json"), "new");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "real" / "save.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Both folders are listed, since a temporary could be left beside the link or beside the real
    // file. The extra parentheses keep the macro from splitting its arguments at the comma inside
    // the braces.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"link.json", "real"}));
    EXPECT_EQ(dir.List(dir / "real"), std::vector<std::string>{"save.json"});
}

// Opening a FIFO for reading waits for a writer: for ever, when the name was planted. The
// child is stopped by an alarm if a read waits.
TEST(AtomicFile, ReadRefusesFifosAndDevicesWithoutWaiting) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const int code = RunInChild([&] {
        ::alarm(10);
        struct Case {
            std::filesystem::path path;
            const char* messagePart;
        };
        const Case cases[] = {{dir / "fifo", "a FIFO"}, {"/dev/zero", "a character device"}};
        // Each case can add two, one for Read and one for OpenForReading, so the exit code lies
        // between 0 and 4 unless a signal ends the child.
        int failures = 0;
        for (const Case& c : cases) {
            std::string error;
            // Read fails the case if it returns bytes at all, or if its message lacks the path or
            // the kind of entry.
            if (AtomicFile::Read(c.path, &error) ||
                error.find(c.path.string()) == std::string::npos ||
                error.find(c.messagePart) == std::string::npos)
                ++failures;
            if (AtomicFile::OpenForReading(c.path) >= 0) ++failures;
        }
        return failures;
    });
    EXPECT_EQ(code, 0) << "-14: a read waited until the alarm; n > 0: n wrong answers";
}

TEST(AtomicFile, ReadRefusesMissingOddAndOversizedFiles) {
    ScratchDir dir;
    WriteBytes(dir / "thousand", std::string(1000, 'x'));
    // Sparse, so the test costs no disk; the default cap must refuse it before reading.
    {
        // The unnamed stream is closed at the end of this statement, so the one-byte file is on
        // disk before resize_file stretches it to one byte over the default cap.
        std::ofstream(dir / "huge").put('x');
        std::filesystem::resize_file(dir / "huge", AtomicFile::kDefaultMaxBytes + 1);
    }
    struct Case {
        const char* name;
        std::filesystem::path path;
        // The cap is inclusive: 1000 bytes pass with a cap of 1000 and are refused with 999.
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
            // The one readable case is filled exactly to its cap, so the cap doubles as the
            // expected size.
            EXPECT_EQ(bytes->size(), c.cap);
        } else {
            EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        }
    }
    // The same file that a cap of 16 refused is read under the default cap, which shows that a
    // reported size of 0 is not taken to mean an empty file.
    std::optional<std::string> status = AtomicFile::Read("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

} // namespace
