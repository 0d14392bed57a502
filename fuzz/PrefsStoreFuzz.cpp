// A saved prefs file as the game opens it: both namespaces loaded, every value read back, one
// value written through, then closed. A damaged file is moved aside beside it, so the folder is
// emptied for each input.
#include "engine/core/Log.h"
#include "engine/storage/BinaryPrefs.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "fuzz/support/FuzzScratch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    fuzz::FuzzScratch::Clear("data");
    const auto file = fuzz::FuzzScratch::Write("data/prefs.sqlite", data, size);
    std::string error;
    engine::PrefsStore::Open(file, &error);
    // The keys the game itself reads first, in each type.
    for (const char* key : {"Level", "Credits", "BestScore", "SoundsStatus"}) {
        (void)engine::PlayerPrefs::GetInt(key, 1);
        (void)engine::PlayerPrefs::GetFloat(key, 0.5f);
        (void)engine::PlayerPrefs::GetString(key, "none");
        (void)engine::PlayerPrefs::HasKey(key);
    }
    (void)engine::BinaryPrefs::GetDouble("Credits", 0.0);
    engine::PlayerPrefs::SetInt("Level", 2);
    engine::PrefsStore::Close();
    return 0;
}
