#include "engine/platform/ContentDigest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace engine {

namespace {
constexpr uint64_t kOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kPrime = 0x100000001b3ull;

void Mix(uint64_t& hash, const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kPrime;
    }
}
} // namespace

std::string ContentDigest(const std::filesystem::path& folder) {
    return ContentDigest(std::vector<std::filesystem::path>{folder});
}

std::string ContentDigest(const std::vector<std::filesystem::path>& roots) {
    uint64_t hash = kOffset;
    std::array<char, 65536> buffer;
    for (size_t root = 0; root < roots.size(); ++root) {
        const std::filesystem::path& folder = roots[root];
        // A file that moves from one root into the next changes the digest.
        if (root > 0) Mix(hash, "\n", 2);
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code kind;
            if (it->is_regular_file(kind))
                names.push_back(it->path().lexically_relative(folder).generic_string());
        }
        // Directory order is the file system's; the digest must not depend on it.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            Mix(hash, name.c_str(), name.size() + 1);
            std::ifstream in(folder / name, std::ios::binary);
            uint64_t size = 0;
            while (in) {
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                const auto got = static_cast<size_t>(in.gcount());
                Mix(hash, buffer.data(), got);
                size += got;
            }
            // The length ends each file, so that bytes cannot move from one file into the
            // next unseen.
            Mix(hash, reinterpret_cast<const char*>(&size), sizeof size);
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace engine
