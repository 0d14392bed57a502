#include "engine/storage/PrefsStore.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Shared {
    KeyValueWriter store{"PlayerPrefs"};
    bool warnedInMemory = false;
    PrefsNamespace prefs{"prefs", "PlayerPrefs", warnedInMemory};
    PrefsNamespace binary{"binary", "BinaryPrefs", warnedInMemory};
};

// Built on first use, so a facade called during static initialisation still finds it.
Shared& Get() {
    static Shared shared;
    return shared;
}

} // namespace

bool PrefsStore::Open(const std::filesystem::path& file, std::string* error) {
    Shared& shared = Get();
    // Changes made in memory only are kept so that Attach can write them into the file.
    if (shared.store.IsOpen()) Close();
    std::string message;
    if (!shared.store.Open(file, &message)) {
        Log::Warning("PlayerPrefs: cannot open ", message,
                     "; preferences are kept in memory only and will be lost at exit");
        shared.warnedInMemory = true;
        if (error) *error = std::move(message);
        return false;
    }
    shared.prefs.Attach(shared.store);
    shared.binary.Attach(shared.store);
    return true;
}

void PrefsStore::Close() {
    Shared& shared = Get();
    shared.prefs.Detach();
    shared.binary.Detach();
    shared.store.Close();
}

bool PrefsStore::Flush(std::string* error) {
    Shared& shared = Get();
    if (!shared.store.IsOpen()) return true;
    return shared.store.Flush(error);
}

bool PrefsStore::IsOpen() {
    return Get().store.IsOpen();
}

PrefsNamespace& PrefsStore::Prefs() {
    return Get().prefs;
}

PrefsNamespace& PrefsStore::Binary() {
    return Get().binary;
}

} // namespace engine
