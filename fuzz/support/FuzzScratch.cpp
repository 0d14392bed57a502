/*
 * Gives readers that take a path a real file for each input. The first call to Root makes the
 * folder, and Write and Clear resolve their relative paths against it, so a later input written
 * under the same name replaces the earlier one.
 */
#include "fuzz/support/FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

namespace {

std::filesystem::path MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "woodcurl-fuzz-XXXXXX");
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and it
    // names the new folder afterwards.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

struct Folder {
    std::filesystem::path path = MakeRoot();
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

const std::filesystem::path& FuzzScratch::Root() {
    static Folder folder;
    return folder.path;
}

std::filesystem::path FuzzScratch::Write(const std::filesystem::path& relative, const uint8_t* data,
                                         size_t size) {
    const std::filesystem::path file = Root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    // A file the fuzzer cannot write would test nothing: stop rather than report false passes.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
    return file;
}

void FuzzScratch::Clear(const std::filesystem::path& relative) {
    std::error_code ec;
    // A folder that does not exist yet is no error here.
    std::filesystem::remove_all(Root() / relative, ec);
    std::filesystem::create_directories(Root() / relative, ec);
}

} // namespace fuzz
