/*
 * Converts between the game's types and the wider ones the store holds: 32-bit integers travel as
 * 64-bit, floats as doubles, texts unchanged. Values go through the cached namespace
 * PrefsStore::Prefs(), while opening, closing and saving act on the store that both facades share.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/PrefsStore.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <variant>

namespace engine {

bool PlayerPrefs::Open(const std::filesystem::path& file, std::string* error) {
    return PrefsStore::Open(file, error);
}

void PlayerPrefs::Close() {
    PrefsStore::Close();
}

// Also true when no file is open, although the values are then in memory only.
bool PlayerPrefs::Save(std::string* error) {
    return PrefsStore::Flush(error);
}

bool PlayerPrefs::IsOpen() {
    return PrefsStore::IsOpen();
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    PrefsStore::Prefs().Set(key, int64_t{value});
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t def) {
    const KeyValueStore::Value* value = PrefsStore::Prefs().Find(key);
    // get_if gives null when the row holds another type, so a float stored under this key yields
    // `def`, as does an integer such as 3000000000.
    const int64_t* found = value ? std::get_if<int64_t>(value) : nullptr;
    // A row written by other code may not fit; it is not an int of ours then.
    if (!found || *found < std::numeric_limits<int32_t>::min() ||
        *found > std::numeric_limits<int32_t>::max())
        return def;
    return static_cast<int32_t>(*found);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // Every float is exactly a double, so nothing is lost on the way.
    PrefsStore::Prefs().Set(key, double{value});
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const KeyValueStore::Value* value = PrefsStore::Prefs().Find(key);
    const double* found = value ? std::get_if<double>(value) : nullptr;
    if (!found) return def;
    // A finite double beyond the float range, such as 1e300, cannot be converted and gives `def`;
    // infinities and NaN pass through, as a float can hold them.
    if (std::isfinite(*found) && std::fabs(*found) > FLT_MAX) return def;
    return static_cast<float>(*found);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PrefsStore::Prefs().Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const KeyValueStore::Value* value = PrefsStore::Prefs().Find(key);
    const std::string* found = value ? std::get_if<std::string>(value) : nullptr;
    return found ? *found : def;
}

// True for a value of any type, so a typed read of the same key may still return its default.
bool PlayerPrefs::HasKey(const std::string& key) {
    return PrefsStore::Prefs().Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsStore::Prefs().Delete(key);
}

void PlayerPrefs::DeleteAll() {
    PrefsStore::Prefs().DeleteAll();
}

} // namespace engine
