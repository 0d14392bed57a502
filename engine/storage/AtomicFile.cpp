#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string* error) {
    if (path.filename().empty()) return Fail(error, path, "not a file name", 0);
    const std::filesystem::path folder = FolderOf(path);

    // Hidden and unique, so a crashed write never collides with the next one nor shows up as
    // a real file.
    std::string tempName = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, path, "cannot create a temporary file", errno);
    TempGuard temp(tempName);
    temp.SetFd(fd);

    // mkostemp makes the file private; a replaced file keeps its mode, a new one gets the
    // usual mode of a user file.
    struct stat old {};
    mode_t mode = (::stat(path.c_str(), &old) == 0) ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return Fail(error, path, "cannot set the file mode", errno);

    if (!WriteAll(fd, bytes)) return Fail(error, path, "cannot write", errno);
    if (::fsync(fd) != 0) return Fail(error, path, "cannot flush to disk", errno);
    temp.ReleaseFd();
    if (::close(fd) != 0) return Fail(error, path, "cannot close", errno);

    if (::rename(tempName.c_str(), path.c_str()) != 0)
        return Fail(error, path, "cannot replace", errno);
    temp.Keep();

    // The new content is in place now; only its survival of a power cut is in doubt.
    std::string syncError;
    if (!SyncFolder(folder, &syncError))
        return Fail(error, path,
                    "written, but the rename may not survive a crash (" + syncError + ")", 0);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error,
                                            size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, path, "cannot open", errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Fail(error, path, "cannot inspect", errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(error, path, "not a regular file", 0);
        return std::nullopt;
    }
    auto tooLarge = [&] {
        Fail(error, path, "larger than the limit of " + std::to_string(maxBytes) + " bytes", 0);
        return std::nullopt;
    };
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();

    // The size is only a hint (the file may grow while read), so the cap is enforced on what is
    // actually read.
    const size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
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
