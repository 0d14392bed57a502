#pragma once

#include "engine/reflect/ContentLoader.h"
#include "game/shop/DatabaseRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvanePackages::Tool::Data {

// Turns the database's JSON files into records and back. Every file may be damaged or hostile:
// each problem is reported with its file and JSON path, and a record with a problem is left
// out while the others are kept.
class DatabaseReader {
public:
    // The document of a shop file that must be one JSON object, or nothing with the problem
    // recorded (the opening of every reader of the shop's files).
    static std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& file,
                                                     std::vector<engine::LoadError>& problems);

    // The authored kinds, in the order they are read.
    static const std::vector<std::string>& AuthoredKinds();

    // The kinds listed by the index {"kinds": ["LabelConfig", ...]}.
    static std::vector<std::string> ReadIndex(std::string_view text, const std::string& file,
                                              std::vector<engine::LoadError>& problems);
    // One authored file {"records": [...]} of `kind`, appended to `records`.
    static void ReadAuthored(const std::string& kind, std::string_view text,
                             const std::string& file, DatabaseRecords& records,
                             std::vector<engine::LoadError>& problems);
    // What the authored records say together: unique ids, references that lead somewhere,
    // categories with items, prices that can be paid. `files` names the file of each kind.
    static void CheckAuthored(const DatabaseRecords& records,
                              const std::map<std::string, std::string>& files,
                              std::vector<engine::LoadError>& problems);

    // The player's progress file; records whose configuration is gone are reported and left
    // out. Configurations are resolved against the authored records already read.
    static void ReadProgress(std::string_view text, const std::string& file,
                             DatabaseRecords& records, std::vector<engine::LoadError>& problems);
    static std::string WriteProgress(const DatabaseRecords& records);
    // The same text into `out` (replaced), whose capacity is reused: the shop writes at every
    // coin, and the frame should not pay for a JSON tree each time.
    static void WriteProgress(const DatabaseRecords& records, std::string& out);
    // A progress record for every configuration that has none (ids from `nextId`); true when
    // any was added.
    static bool CreateMissingProgress(DatabaseRecords& records,
                                      const std::function<int32_t()>& nextId);

    static constexpr const char* c_ProgressFormat = "woodcurl.shop-progress";
    static constexpr int c_ProgressVersion = 1;
    static constexpr size_t c_MaxRecords = 100000;
};

} // namespace OrvanePackages::Tool::Data
