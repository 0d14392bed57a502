#include "engine/storage/AtomicFileWriter.h"

#include "engine/storage/AtomicFile.h"

#include <utility>

namespace engine {

AtomicFileWriter::AtomicFileWriter(std::string name) : Job(std::move(name)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Flush();
}

void AtomicFileWriter::Write(const std::filesystem::path& path, std::string_view bytes) {
    {
        std::lock_guard lock(m_QueueMutex);
        if (m_QueuedPath != path) m_QueuedPath = path;
        m_Queued.assign(bytes);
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
            std::swap(m_Queued, m_Writing);
            std::swap(m_QueuedPath, m_WritingPath);
            m_HasQueued = false;
            m_HasWriting = true;
        }
    }
    if (!m_HasWriting) return true;
    if (!AtomicFile::Write(m_WritingPath, m_Writing, &error)) return false;
    m_HasWriting = false;
    return true;
}

} // namespace engine
