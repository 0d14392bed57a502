#pragma once

#include "engine/storage/BackgroundWriter.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Lines appended to one file from the background writer (a log of records): Append copies the
// line and returns, and the writer appends whatever piled up with one write and one fsync (and
// an fsync of the folder when it made the file). Only a regular file is appended to: a FIFO or
// device standing at the path would block or swallow the lines, and a symlink is not followed.
// A line left torn by a crash is ended first, so that every record keeps a line of its own.
// Lines the disk refuses are kept, in order, and tried again with the next Append or Flush.
//
// Append and Flush belong to one owner thread.
class AppendFileWriter : public BackgroundWriter::Job {
public:
    // `name` says what the file is in failure messages ("Analytics").
    explicit AppendFileWriter(std::string name);
    // Writes what is queued.
    ~AppendFileWriter() override;

    // Queues `line` (without its line end) for the end of `path`. Lines queued for another
    // path before are written first.
    void Append(const std::filesystem::path& path, std::string_view line);
    // Waits until every line queued is on disk; false (logged too) when the disk refuses them.
    bool Flush(std::string* error = nullptr);

    // Appends `lines` (each ending with a line end) durably, on the calling thread.
    static bool AppendNow(const std::filesystem::path& path, std::string_view lines,
                          std::string* error);

protected:
    bool WritePending(std::string& error) override;

private:
    std::filesystem::path m_Path; // the owner's: where the queued lines go

    std::mutex m_QueueMutex;
    std::filesystem::path m_QueuedPath;
    std::string m_Queued;

    // The writer's own: lines in hand, kept when their write failed.
    std::filesystem::path m_WritingPath;
    std::string m_Writing;
};

} // namespace engine
