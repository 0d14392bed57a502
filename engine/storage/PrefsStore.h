#pragma once

#include "engine/storage/PrefsNamespace.h"

#include <filesystem>
#include <string>

namespace engine {

// The one database file behind PlayerPrefs ("prefs") and BinaryPrefs ("binary"): a single
// KeyValueStore shared by the two facades, each with its own cached namespace.
class PrefsStore {
public:
    // Opens the shared file (closing any opened before) and loads both namespaces. On failure
    // logs one warning and both facades keep working in memory.
    static bool Open(const std::filesystem::path& file, std::string* error);
    static void Close();
    static bool IsOpen();

    static PrefsNamespace& Prefs();
    static PrefsNamespace& Binary();
};

} // namespace engine
