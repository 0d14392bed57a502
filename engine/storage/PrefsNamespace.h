#pragma once

#include "engine/storage/KeyValueWriter.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// One namespace of a key-value store seen through an in-memory cache: the rows are read once when
// a store is attached, reads come from memory, and every change is handed to the store's
// background writer at once (durable when the store is flushed, a moment later otherwise).
// Without a store (before the file is opened, or when it could not be) the values live in memory
// only; one warning says so (one for all namespaces sharing `warned`), and what was changed
// meanwhile is written when a store attaches.
// The backend of the preference facades; the game uses PlayerPrefs and BinaryPrefs.
class PrefsNamespace {
public:
    using Value = KeyValueStore::Value;

    // `owner` is the facade's name, used in log messages. `warned` is shared by the namespaces
    // of one store, so that running without a file is reported once.
    PrefsNamespace(std::string ns, std::string owner, bool& warned);

    // Loads the namespace from `store` (open), after writing the changes made while detached.
    void Attach(KeyValueWriter& store);
    // Forgets the store and every cached value.
    void Detach();
    bool Attached() const { return m_Store != nullptr; }

    void Set(const std::string& key, Value value);
    // The cached value, or null when absent.
    const Value* Find(const std::string& key);
    void Delete(const std::string& key);
    void DeleteAll();

private:
    void WarnIfDetached();
    void WriteThrough(const std::string& key, const Value* value);

    std::string m_Namespace;
    std::string m_Owner;
    KeyValueWriter* m_Store = nullptr;
    std::unordered_map<std::string, Value> m_Values;
    // Keys changed while detached, written when a store attaches; an absent cache entry means
    // a pending delete. (Attached, a write the disk refuses is kept by the writer.)
    std::unordered_set<std::string> m_Unsaved;
    bool m_ClearedUnsaved = false;
    bool& m_Warned;
};

} // namespace engine
