#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// A private folder for one fuzzing process, under TMPDIR, removed at exit: the readers under
// test take paths, so every input is written to a file there first.
class FuzzScratch {
public:
    static const std::filesystem::path& Root();
    // Writes the bytes to `relative` under the root (its folders made) and returns the path.
    static std::filesystem::path Write(const std::filesystem::path& relative, const uint8_t* data,
                                       size_t size);
    // Empties a folder under the root (what a reader left beside its file).
    static void Clear(const std::filesystem::path& relative);
};

} // namespace fuzz
