#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A value of an analytics record: null, a flag, a number or a text.
using AnalyticsValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

// The local analytics back end: every record is one JSON line appended to "analytics.jsonl" in
// the publisher's data folder, with the wall-clock time, the frame and the game time. Append
// hands the line to the storage's writer thread (engine::AppendFileWriter), which appends what
// piled up with one fsync; Flush waits until every line is on disk (the app flushes when it
// pauses and before it ends). A file that cannot be written costs one warning, its lines are
// kept and tried again with the next record, and the game runs on.
class AnalyticsLog {
public:
    static constexpr const char* c_FileName = "analytics.jsonl";

    // {"time": ..., "frame": ..., "game_time": ..., "service": service, "call": call, fields...}
    static void Append(std::string_view service, std::string_view call,
                       const AnalyticsFields& fields = {});

    // Waits until every record appended so far is on disk; false (logged) when it cannot be.
    static bool Flush();

    // The file written to (empty when no data folder is set).
    static std::filesystem::path File();

    // One record as it is written (without the line end); for tests and tools.
    static std::string Format(std::string_view service, std::string_view call,
                              const AnalyticsFields& fields);
};
