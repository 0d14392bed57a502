/*
 * Typed get and set calls over the store that PrefsStore::Binary() returns: integers are widened
 * to 64 bits when written and narrowed when read, and a missing key or a value of another type
 * gives the caller's default.
 */
#include "engine/storage/BinaryPrefs.h"

#include "engine/storage/PrefsStore.h"

#include <limits>
#include <variant>

namespace engine {

void BinaryPrefs::SetInt(const std::string& key, int32_t value) {
    PrefsStore::Binary().Set(key, int64_t{value});
}

int32_t BinaryPrefs::GetInt(const std::string& key, int32_t def) {
    const KeyValueStore::Value* value = PrefsStore::Binary().Find(key);
    const int64_t* found = value ? std::get_if<int64_t>(value) : nullptr;
    // The store keeps 64-bit integers, so a number outside the int32_t range, such as 3000000000,
    // yields def rather than a wrapped value.
    if (!found || *found < std::numeric_limits<int32_t>::min() ||
        *found > std::numeric_limits<int32_t>::max())
        return def;
    return static_cast<int32_t>(*found);
}

void BinaryPrefs::SetDouble(const std::string& key, double value) {
    PrefsStore::Binary().Set(key, value);
}

double BinaryPrefs::GetDouble(const std::string& key, double def) {
    const KeyValueStore::Value* value = PrefsStore::Binary().Find(key);
    const double* found = value ? std::get_if<double>(value) : nullptr;
    return found ? *found : def;
}

bool BinaryPrefs::HasKey(const std::string& key) {
    return PrefsStore::Binary().Find(key) != nullptr;
}

void BinaryPrefs::DeleteKey(const std::string& key) {
    PrefsStore::Binary().Delete(key);
}

} // namespace engine
