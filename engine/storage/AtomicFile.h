#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file writes that either replace the target completely or leave it as it was, even if
// the process or the machine dies half way; and reads bounded in size, since any file on disk
// may be damaged or hostile.
class AtomicFile {
public:
    static constexpr size_t kDefaultMaxBytes = size_t{64} << 20;

    // Writes a temporary file beside `path`, flushes it to the disk, renames it over `path`
    // and flushes the folder so the rename itself is durable. On failure the old content is
    // untouched and no temporary file remains; `error` names the file and the cause. Only a
    // regular file is ever replaced: a symlink is followed to the regular file it names (which
    // is replaced, the link kept); a folder, device, FIFO, socket or a link to one is refused.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);

    // Whether Write would be allowed to put a file at `path`: its folder exists and the path
    // names nothing yet or a regular file (or a symlink to one). For checking an output file
    // named on a command line before the work that fills it.
    static bool CanReplace(const std::filesystem::path& path, std::string* error = nullptr);

    // The whole content of `path`, or nullopt (with `error`) when it cannot be read, is not a
    // regular file or is larger than `maxBytes`. Never blocks on a FIFO or a device.
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::string* error = nullptr,
                                           size_t maxBytes = kDefaultMaxBytes);

    // Opens `path` for reading when it is a regular file, without blocking on anything else
    // (a FIFO with no writer, a device). The descriptor belongs to the caller; -1 on failure.
    static int OpenForReading(const std::filesystem::path& path, std::string* error = nullptr);

    // Flushes a folder's entries (new, renamed or removed files) to the disk.
    static bool SyncFolder(const std::filesystem::path& folder, std::string* error = nullptr);
};

} // namespace engine
