/*
 * Puts new contents in place with a single rename. Write creates the folder, fills a temporary
 * file through POSIX calls, syncs and closes it, then renames it over the target. Failures after
 * the folder step leave through one lambda.
 */
#include "AtomicWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace atlas {

bool AtomicWriter::Write(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = path.string() + ": cannot create its folder (" + ec.message() + ")";
        return false;
    }
    // Kept in the target's folder because rename cannot cross file systems; the process id keeps
    // concurrent runs apart.
    const std::filesystem::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The message is built first because close and remove may change errno.
    auto fail = [&](const char* what) {
        error = path.string() + ": " + what + " (" + std::strerror(errno) + ")";
        if (fd >= 0) ::close(fd);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    };
    if (fd < 0) return fail("cannot create a temporary file");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        done += size_t(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush");
    const int closed = ::close(fd);
    // Cleared before the check so that fail cannot close the same descriptor twice.
    fd = -1;
    if (closed != 0) return fail("cannot write");
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    return true;
}

} // namespace atlas
