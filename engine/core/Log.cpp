/*
 * Writes log messages to stderr and hands them to registered sinks. The variadic calls in the
 * header ask Wanted first, so a message nobody needs is not even formatted; the rest reach Write,
 * which escapes control characters, prints if the level is high enough, and then calls the sinks.
 * A LogCapture is a sink that also raises a shared count, which lets messages below the set level
 * through while it lives.
 */
#include "engine/core/Log.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

namespace {
LogLevel g_Level = LogLevel::Info;
int g_NextSink = 1;
int g_CaptureCount = 0;
// Built on first use, so it exists even when a static initializer logs. Ids only grow, so the
// map's order calls sinks in the order they were added.
std::map<int, Log::Sink>& Sinks() {
    static std::map<int, Log::Sink> sinks;
    return sinks;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// Accepts the exact lower-case names only; out is untouched when false is returned.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (text == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log::SetLevel(LogLevel level) {
    g_Level = level;
}
LogLevel Log::Level() {
    return g_Level;
}

// With the level at Info and a capture alive, a Debug message passes here, is held back from
// stderr in Write, and still reaches every sink.
bool Log::Wanted(LogLevel level) {
    return level >= g_Level || g_CaptureCount > 0;
}

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters in
        // the comparison below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // The high half of the byte comes first: 0x1b gives 1 and then b, written as \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    // Messages carry values from outside (paths, names from settings files, keys); escaped
    // here, one of them can neither start a line of its own nor drive the terminal.
    std::string escaped;
    // Points at raw, or at escaped when something needed escaping, which spares most messages a
    // copy. The view is good only during this call, so a sink that keeps the text must copy it.
    std::string_view message = raw;
    if (std::any_of(raw.begin(), raw.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        escaped = Escape(raw);
        message = escaped;
    }
    if (level >= g_Level) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s f%lld] %.*s\n", LevelName(level),
                     static_cast<long long>(Time::frameCount), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& [id, sink] : Sinks())
        sink(level, message);
}

int Log::AddSink(Sink sink) {
    int id = g_NextSink++;
    Sinks().emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    Sinks().erase(id);
}

LogCapture::LogCapture() {
    // A count rather than a flag, so that when captures overlap, the end of one does not cut off
    // the other.
    ++g_CaptureCount;
    // The sink holds this, so the object must stay where it is, and the destructor has to remove
    // the sink before m_Entries goes away.
    m_Sink = Log::AddSink([this](LogLevel level, std::string_view message) {
        m_Entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_Sink);
    --g_CaptureCount;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Entry& e : m_Entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const Entry& e : m_Entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const Entry& e : m_Entries)
        if (e.level == level) ++n;
    return n;
}

} // namespace engine
