#include "game/publisher/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "game/publisher/PublisherSettings.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The path whose failure was reported last: one warning per broken file, not one per event.
std::string& ReportedFailure() {
    static std::string path;
    return path;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Appends one line durably. The file must be a regular file (a FIFO or device planted under the
// name would block or swallow the game's records); a line left half-written by a crash is ended
// first so that the new record stays on a line of its own.
bool AppendLine(const std::filesystem::path& file, std::string line, std::string& error) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
                    0644);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = file.string() + ": not a regular file";
        return false;
    }
    if (st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') line.insert(0, "\n");
    }
    line += '\n';
    bool ok = WriteAll(fd, line) && ::fsync(fd) == 0;
    if (!ok) error = file.string() + ": " + std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = file.string() + ": " + std::strerror(errno);
    }
    if (ok && !existed) engine::AtomicFile::SyncFolder(file.parent_path());
    return ok;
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
    std::string error;
    if (!AppendLine(file, Format(service, call, fields), error)) {
        if (ReportedFailure() != file.string())
            engine::Log::Warning("Analytics not written: ", error);
        ReportedFailure() = file.string();
        return;
    }
    if (ReportedFailure() == file.string()) ReportedFailure().clear();
}
