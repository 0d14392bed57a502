#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A digest of every regular file under `folder` (names and bytes, in name order), as
// "fnv1a64:<16 hex digits>": two content folders with the same digest hold the same files.
// A file that cannot be read counts by its name alone.
std::string ContentDigest(const std::filesystem::path& folder);

} // namespace engine
