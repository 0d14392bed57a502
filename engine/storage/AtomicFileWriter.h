#pragma once

#include "engine/storage/BackgroundWriter.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// One whole file replaced from the background writer: Write copies the new content and
// returns, and the writer replaces the file with AtomicFile::Write (temporary file, fsync,
// rename, fsync of the folder). Snapshots that pile up while the writer is busy are never
// written: only the newest is. A write the disk refuses keeps its snapshot (unless a newer one
// comes) and is tried again with the next Write or Flush.
//
// Write and Flush belong to one owner thread.
class AtomicFileWriter : public BackgroundWriter::Job {
public:
    // `name` says what the file is in failure messages ("Shop progress").
    explicit AtomicFileWriter(std::string name);
    // Writes what is queued.
    ~AtomicFileWriter() override;

    // Queues `bytes` as the next content of `path`; the writer makes its folder when missing.
    void Write(const std::filesystem::path& path, std::string_view bytes);
    // Waits until the newest snapshot is on disk; false (logged too) when the disk refuses it.
    bool Flush(std::string* error = nullptr);

protected:
    bool WritePending(std::string& error) override;

private:
    // The newest snapshot not yet taken by the writer. Buffers are swapped, not reallocated,
    // so a write of a file of the same size allocates nothing once warm.
    std::mutex m_QueueMutex;
    std::filesystem::path m_QueuedPath;
    std::string m_Queued;
    bool m_HasQueued = false;

    // The writer's own: the snapshot in hand, kept when its write failed.
    std::filesystem::path m_WritingPath;
    std::string m_Writing;
    bool m_HasWriting = false;
};

} // namespace engine
