#include "engine/storage/AppendFileWriter.h"

#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Failed(std::string* error, const std::filesystem::path& path, std::string_view why) {
    if (error) *error = "'" + path.string() + "': " + std::string(why);
    return false;
}

} // namespace

AppendFileWriter::AppendFileWriter(std::string name) : Job(std::move(name)) {}

AppendFileWriter::~AppendFileWriter() {
    Flush();
}

bool AppendFileWriter::AppendNow(const std::filesystem::path& path, std::string_view lines,
                                 std::string* error) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
                    0644);
    if (fd < 0) return Failed(error, path, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(error, path, "not a regular file; never appended to");
    }
    bool ok = true;
    if (st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') ok = WriteAll(fd, "\n");
    }
    ok = ok && WriteAll(fd, lines) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) return Failed(error, path, why);
    // A new file's name must survive a power cut too.
    if (!existed) return AtomicFile::SyncFolder(path.parent_path(), error);
    return true;
}

void AppendFileWriter::Append(const std::filesystem::path& path, std::string_view line) {
    if (path != m_Path) {
        // Lines go where they were meant to: the old file's first. Those its disk still
        // refuses are dropped (the failure is logged): they must not land in the new file.
        Flush();
        std::lock_guard lock(m_QueueMutex);
        m_Writing.clear();
        m_Path = path;
    }
    {
        std::lock_guard lock(m_QueueMutex);
        if (m_QueuedPath != path) m_QueuedPath = path;
        m_Queued.append(line);
        m_Queued.push_back('\n');
    }
    BackgroundWriter::Schedule(*this);
}

bool AppendFileWriter::Flush(std::string* error) {
    return BackgroundWriter::Flush(*this, error);
}

bool AppendFileWriter::WritePending(std::string& error) {
    {
        std::lock_guard lock(m_QueueMutex);
        if (m_Writing.empty()) {
            std::swap(m_Queued, m_Writing);
            std::swap(m_QueuedPath, m_WritingPath);
        } else {
            // Lines that failed before go first: they are older (and for the same file, since
            // a new path waits for the old one's lines).
            m_Writing.append(m_Queued);
        }
        m_Queued.clear();
    }
    if (m_Writing.empty()) return true;
    if (!AppendNow(m_WritingPath, m_Writing, &error)) return false;
    m_Writing.clear();
    return true;
}

} // namespace engine
