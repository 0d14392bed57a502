#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's one log. Messages go to stderr (at or above the set level) with their level and
// frame number, and to every sink; tests attach a LogCapture to assert what was logged. Every
// message is one line: its control characters reach stderr and the sinks escaped (see Escape).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    // Newline, carriage return and tab as \n, \r, \t; other bytes below 0x20 and DEL as \xNN.
    // Everything else (UTF-8 included) is kept as it is.
    static std::string Escape(std::string_view text);

    template <class... Args> static void Debug(Args&&... args) {
        Emit(LogLevel::Debug, std::forward<Args>(args)...);
    }
    template <class... Args> static void Info(Args&&... args) {
        Emit(LogLevel::Info, std::forward<Args>(args)...);
    }
    template <class... Args> static void Warning(Args&&... args) {
        Emit(LogLevel::Warning, std::forward<Args>(args)...);
    }
    template <class... Args> static void Error(Args&&... args) {
        Emit(LogLevel::Error, std::forward<Args>(args)...);
    }

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(std::string_view text, LogLevel& out);
    static const char* LevelName(LogLevel level);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

private:
    template <class... Args> static void Emit(LogLevel level, Args&&... args) {
        if (!Wanted(level)) return;
        std::ostringstream out;
        (out << ... << std::forward<Args>(args));
        Write(level, out.str());
    }
    static bool Wanted(LogLevel level);
};

// Records every message written while it lives (at every level), for tests.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_Entries; }
    // True when some message at `level` (or any level when omitted) contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_Entries.clear(); }

private:
    int m_Sink = -1;
    std::vector<Entry> m_Entries;
};

} // namespace engine
