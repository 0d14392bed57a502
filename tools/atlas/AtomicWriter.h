#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace atlas {

// Whole-file writes that leave either the old file or the complete new one: the bytes go to a
// temporary file beside the target, are flushed to the disk and renamed over it. A build
// stopped half way never leaves a truncated atlas that a later build would take as up to date.
class AtomicWriter {
public:
    // Creates missing parent folders. false with `error` naming the file on failure (no
    // temporary file is left behind).
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error);
};

} // namespace atlas
