#pragma once

#include "engine/storage/PrefsNamespace.h"

#include <filesystem>
#include <string>

namespace engine {

// The one database file behind PlayerPrefs ("prefs") and BinaryPrefs ("binary"): a single
// store shared by the two facades, each with its own cached namespace, written in the
// background (KeyValueWriter).
class PrefsStore {
public:
    // Opens the shared file (closing any opened before) and loads both namespaces. On failure
    // logs one warning and both facades keep working in memory.
    static bool Open(const std::filesystem::path& file, std::string* error);
    // Writes what is queued, then closes.
    static void Close();
    static bool IsOpen();
    // Waits until every change made so far is durable; false (logged) when the disk refuses.
    static bool Flush(std::string* error = nullptr);

    static PrefsNamespace& Prefs();
    static PrefsNamespace& Binary();
};

} // namespace engine
