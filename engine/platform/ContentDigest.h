#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A digest of every regular file under `folder` (names and bytes, in name order), as
// "fnv1a64:<16 hex digits>": two content folders with the same digest hold the same files.
// A file that cannot be read counts by its name alone.
std::string ContentDigest(const std::filesystem::path& folder);
// The same over several roots in turn (the authored assets, then what the build made of the
// content outside them): a file counts with the root it is in. One root gives the digest above.
std::string ContentDigest(const std::vector<std::filesystem::path>& roots);

} // namespace engine
