/*
 * Swaps snapshots between two buffers: the owner fills the queued one under the lock, and the job
 * takes it and writes with the lock released.
 */
#include "engine/storage/AtomicFileWriter.h"

#include "engine/storage/AtomicFile.h"

#include <system_error>
#include <utility>

namespace engine {

AtomicFileWriter::AtomicFileWriter(std::string name) : Job(std::move(name)) {}

AtomicFileWriter::~AtomicFileWriter() {
    // Must finish while the buffers still exist; the base destructor runs after they are gone.
    Flush();
}

void AtomicFileWriter::Write(const std::filesystem::path& path, std::string_view bytes) {
    {
        std::lock_guard lock(m_QueueMutex);
        if (m_QueuedPath != path) m_QueuedPath = path;
        m_Queued.assign(bytes);
        // A flag rather than a test for emptiness, since zero bytes are valid content.
        m_HasQueued = true;
    }
    BackgroundWriter::Schedule(*this);
}

bool AtomicFileWriter::Flush(std::string* error) {
    return BackgroundWriter::Flush(*this, error);
}

bool AtomicFileWriter::WritePending(std::string& error) {
    {
        std::lock_guard lock(m_QueueMutex);
        // A newer snapshot replaces the one in hand, written or not.
        if (m_HasQueued) {
            // The old content swapped back is never written: Write overwrites it before setting
            // the flag again.
            std::swap(m_Queued, m_Writing);
            std::swap(m_QueuedPath, m_WritingPath);
            m_HasQueued = false;
            m_HasWriting = true;
        }
    }
    if (!m_HasWriting) return true;
    // Made here rather than by the caller: looking at the folder is a system call too.
    std::error_code ec;
    const std::filesystem::path folder = m_WritingPath.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot make the folder '" + folder.string() + "': " + ec.message();
            return false;
        }
    }
    if (!AtomicFile::Write(m_WritingPath, m_Writing, &error)) return false;
    // Cleared only on success, so after a failure the next run retries even with nothing queued.
    m_HasWriting = false;
    return true;
}

} // namespace engine
