#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The JSON object written at the end of a run with --report: the engine's fields (frames,
// game_seconds, wall_seconds, scene, exit_reason) and whatever the game adds.
class RunReport {
public:
    // A list of records, each a list of (name, value) fields in order: written as an array of
    // JSON objects.
    using Record = std::vector<std::pair<std::string, std::variant<int64_t, std::string>>>;
    using Records = std::vector<Record>;
    using Value = std::variant<bool, int64_t, double, std::string, Records>;

    static void Set(const std::string& key, Value value) { Fields()[key] = std::move(value); }
    static void Set(const std::string& key, int32_t value) { Set(key, Value(int64_t{value})); }
    static void Set(const std::string& key, float value) { Set(key, Value(double{value})); }
    static void Set(const std::string& key, const char* value) {
        Set(key, Value(std::string(value)));
    }
    static const Value* Get(const std::string& key);
    // Providers run just before the report is written, to add their latest values.
    static void AddProvider(std::string name, std::function<void()> provider);
    static void Clear();

    static bool Write(const std::filesystem::path& file, std::string* error);
    static std::string ToJson();

private:
    static std::map<std::string, Value>& Fields();
};

} // namespace engine
