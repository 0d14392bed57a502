#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A second preference store for counters and dates (integers and doubles by key), kept in the
// "binary" namespace of the database that PlayerPrefs::Open opens; it shares that file, its
// durability and its in-memory fallback, and has no Open of its own.
class BinaryPrefs {
public:
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t def = 0);
    static void SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key, double def = 0.0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
};

} // namespace engine
