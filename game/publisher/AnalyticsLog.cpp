#include "game/publisher/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/AppendFileWriter.h"
#include "engine/storage/DataFolder.h"
#include "game/publisher/PublisherSettings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace {

std::string WallClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[40];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
    return out;
}

nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

// "<none>" once running without a data folder was reported: one warning, not one per event.
// (A file that refuses its lines is reported once by the writer.)
std::string& ReportedFailure() {
    static std::string path;
    return path;
}

// Lines reach the disk from the storage's writer thread, away from the frame.
engine::AppendFileWriter& Writer() {
    static engine::AppendFileWriter writer("Analytics");
    return writer;
}

} // namespace

std::filesystem::path AnalyticsLog::File() {
    std::filesystem::path folder = PublisherSettings::Current().dataFolder;
    if (folder.empty()) folder = engine::DataFolder::Path();
    if (folder.empty()) return {};
    return folder / c_FileName;
}

std::string AnalyticsLog::Format(std::string_view service, std::string_view call,
                                 const AnalyticsFields& fields) {
    nlohmann::ordered_json record;
    record["time"] = WallClock();
    record["frame"] = engine::Time::frameCount;
    record["game_time"] = engine::Time::time;
    record["service"] = std::string(service);
    record["call"] = std::string(call);
    for (const auto& [key, value] : fields)
        record[key] = ToJson(value);
    // Invalid UTF-8 in a text field (a hostile cohort name) is replaced, never fatal.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLog::Append(std::string_view service, std::string_view call,
                          const AnalyticsFields& fields) {
    const std::filesystem::path file = File();
    if (file.empty()) {
        if (ReportedFailure() != "<none>")
            engine::Log::Warning("Analytics not written: no data folder is set");
        ReportedFailure() = "<none>";
        return;
    }
    ReportedFailure().clear();
    Writer().Append(file, Format(service, call, fields));
}

bool AnalyticsLog::Flush() {
    return Writer().Flush();
}
