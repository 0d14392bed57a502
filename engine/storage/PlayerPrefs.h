#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The game's preferences: integers, floats and texts by key, kept in the "prefs" namespace of
// the shared preference database. Every Set is handed at once to the storage's background
// writer, which makes it durable a moment later without the caller waiting for the disk;
// Save waits until it is. Reads come from memory. Reading a key never written, or written with
// another type, returns the default. Before Open, or when the file cannot be opened, the values
// live in memory only (one warning says so) and the game runs on.
class PlayerPrefs {
public:
    // The app calls this once with DataFolder::Path() / "prefs.sqlite". BinaryPrefs uses the same
    // file. Changes made before Open are written into the file.
    static bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    // Closes the file and forgets the cached values of both facades.
    static void Close();
    static bool IsOpen();

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t def = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& def = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Deletes every preference; BinaryPrefs values stay.
    static void DeleteAll();
    // Waits until every change of both facades is on disk (the app calls it when it pauses
    // and before it ends); false, with the reason (also logged), when the disk refuses.
    static bool Save(std::string* error = nullptr);
};

} // namespace engine
