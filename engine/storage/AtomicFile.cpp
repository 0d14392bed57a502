#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool Fail(std::string* error, const std::filesystem::path& path, std::string_view what, int err) {
    if (error) {
        *error = "'" + path.string() + "': " + std::string(what);
        if (err != 0) *error += std::string(": ") + std::strerror(err);
    }
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "an entry of another kind";
}

// Where Write puts its content: the path itself, or the regular file a symlink at the path
// names, and the mode of the file it replaces (none for a new file).
struct Target {
    std::filesystem::path path;
    std::optional<mode_t> mode;
};

// Renaming over a path replaces whatever entry is there, so the entry is looked at first: run
// as root, `--report /dev/null` would otherwise put a plain file in place of the device.
std::optional<Target> ResolveTarget(const std::filesystem::path& path, std::string* error) {
    if (path.filename().empty()) {
        Fail(error, path, "not a file name", 0);
        return std::nullopt;
    }
    Target target{path, std::nullopt};
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            // The link stays; the file it names is replaced, in that file's own folder.
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved) {
                if (errno == ENOENT)
                    Fail(error, path, "a symlink to nothing (never followed to a new file)", 0);
                else
                    Fail(error, path, "cannot follow the symlink", errno);
                return std::nullopt;
            }
            target.path = resolved;
            std::free(resolved);
            if (::stat(target.path.c_str(), &info) != 0) {
                Fail(error, path, "cannot inspect '" + target.path.string() + "'", errno);
                return std::nullopt;
            }
            if (!S_ISREG(info.st_mode)) {
                Fail(error, path,
                     "a symlink to " + KindOf(info.st_mode) + " ('" + target.path.string() +
                         "'), which is never replaced",
                     0);
                return std::nullopt;
            }
        } else if (!S_ISREG(info.st_mode)) {
            Fail(error, path, KindOf(info.st_mode) + ", not a regular file; never replaced", 0);
            return std::nullopt;
        }
        target.mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        Fail(error, path, "cannot inspect", errno);
        return std::nullopt;
    }
    const std::filesystem::path folder = FolderOf(target.path);
    if (::stat(folder.c_str(), &info) != 0) {
        Fail(error, path, "cannot use its folder '" + folder.string() + "'", errno);
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode)) {
        Fail(error, path, "'" + folder.string() + "' is not a folder", 0);
        return std::nullopt;
    }
    return target;
}

// Opens a regular file for reading and returns its descriptor and status, or -1.
int OpenRegular(const std::filesystem::path& path, struct stat& info, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever when none comes. The kind
    // is then checked on the descriptor itself, so nothing can be swapped in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, path, "cannot open", errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        Fail(error, path, "cannot inspect", err);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(error, path, KindOf(info.st_mode) + ", not a regular file", 0);
        return -1;
    }
    // Reads of a regular file never wait anyway; dropping the flag keeps EAGAIN out of the way
    // of whoever reads next.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Removes the temporary file on every early return of Write.
class TempGuard {
public:
    explicit TempGuard(std::string path) : m_Path(std::move(path)) {}
    ~TempGuard() {
        if (m_Fd >= 0) ::close(m_Fd);
        if (!m_Path.empty()) ::unlink(m_Path.c_str());
    }
    TempGuard(const TempGuard&) = delete;
    TempGuard& operator=(const TempGuard&) = delete;

    void SetFd(int fd) { m_Fd = fd; }
    int Fd() const { return m_Fd; }
    // The descriptor is closed by the caller, which must see close()'s own error.
    void ReleaseFd() { m_Fd = -1; }
    void Keep() { m_Path.clear(); }

private:
    std::string m_Path;
    int m_Fd = -1;
};

} // namespace

bool AtomicFile::SyncFolder(const std::filesystem::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, folder, "cannot open folder to flush it", errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot flush a folder at all; that is not a failure of the write.
    if (rc != 0 && err != EINVAL && err != ENOTSUP)
        return Fail(error, folder, "cannot flush folder", err);
    return true;
}

bool AtomicFile::CanReplace(const std::filesystem::path& path, std::string* error) {
    return ResolveTarget(path, error).has_value();
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string* error) {
    const std::optional<Target> target = ResolveTarget(path, error);
    if (!target) return false;
    const std::filesystem::path folder = FolderOf(target->path);

    // Hidden and unique, so a crashed write never collides with the next one nor shows up as
    // a real file.
    std::string tempName =
        (folder / ("." + target->path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, path, "cannot create a temporary file", errno);
    TempGuard temp(tempName);
    temp.SetFd(fd);

    // mkostemp makes the file private; a replaced file keeps its mode, a new one gets the
    // usual mode of a user file.
    if (::fchmod(fd, target->mode.value_or(0644)) != 0)
        return Fail(error, path, "cannot set the file mode", errno);

    if (!WriteAll(fd, bytes)) return Fail(error, path, "cannot write", errno);
    if (::fsync(fd) != 0) return Fail(error, path, "cannot flush to disk", errno);
    temp.ReleaseFd();
    if (::close(fd) != 0) return Fail(error, path, "cannot close", errno);

    if (::rename(tempName.c_str(), target->path.c_str()) != 0)
        return Fail(error, path, "cannot replace", errno);
    temp.Keep();

    // The new content is in place now; only its survival of a power cut is in doubt.
    std::string syncError;
    if (!SyncFolder(folder, &syncError))
        return Fail(error, path,
                    "written, but the rename may not survive a crash (" + syncError + ")", 0);
    return true;
}

int AtomicFile::OpenForReading(const std::filesystem::path& path, std::string* error) {
    struct stat info {};
    return OpenRegular(path, info, error);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error,
                                            size_t maxBytes) {
    struct stat info {};
    const int fd = OpenRegular(path, info, error);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    auto tooLarge = [&] {
        Fail(error, path, "larger than the limit of " + std::to_string(maxBytes) + " bytes", 0);
        return std::nullopt;
    };
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();

    // The size is only a hint (the file may grow while read), so the cap is enforced on what is
    // actually read.
    const size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::string bytes;
    // One byte past the size the file claims, so the read that finds its end needs no second,
    // doubled buffer (each is zeroed: a large asset would be written through three times).
    bytes.resize(std::min(limit, static_cast<size_t>(info.st_size) + 1));
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes) return tooLarge();
            bytes.resize(std::min(limit, std::max<size_t>(used * 2, 4096)));
            if (used == bytes.size()) return tooLarge();
        }
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, path, "cannot read", errno);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) return tooLarge();
    bytes.resize(used);
    return bytes;
}

} // namespace engine
