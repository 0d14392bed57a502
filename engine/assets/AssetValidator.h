#pragma once

#include "engine/reflect/ContentLoader.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Loads every asset under the resource roots and lists every problem, each with its file and
// JSON path. JSON files are templates unless a rule claims their folder (scenes, materials,
// tables); other files are checked by the loader registered for their extension.
class AssetValidator {
public:
    // Checks one file; `assetPath` is its path under the root without extension.
    using Rule = std::function<void(const std::filesystem::path& file, const std::string& assetPath,
                                    std::vector<LoadError>& problems)>;

    // Files whose asset path starts with `prefix` ("localization/") go to `rule`.
    static void AddRule(std::string prefix, Rule rule);
    // Files whose asset path starts with `prefix` are not content (sources of generated assets).
    static void Skip(std::string prefix);

    static std::vector<LoadError> ValidateAll();
    static size_t CheckedFiles();
};

} // namespace engine
