#include "engine/storage/PrefsNamespace.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

PrefsNamespace::PrefsNamespace(std::string ns, std::string owner, bool& warned)
    : m_Namespace(std::move(ns)), m_Owner(std::move(owner)), m_Warned(warned) {}

void PrefsNamespace::Attach(KeyValueWriter& store) {
    m_Store = &store;
    m_Warned = false;

    // Changes made in memory before the file was open are newer than the file.
    const bool cleared = m_ClearedUnsaved;
    m_ClearedUnsaved = false;
    if (cleared) store.DeleteAll(m_Namespace);
    std::unordered_set<std::string> pending;
    pending.swap(m_Unsaved);
    for (const std::string& key : pending) {
        auto found = m_Values.find(key);
        WriteThrough(key, found == m_Values.end() ? nullptr : &found->second);
    }

    // After a clear in memory, memory holds everything there is.
    if (cleared) return;
    std::string error;
    std::optional<std::vector<KeyValueStore::Entry>> entries = store.Entries(m_Namespace, &error);
    if (!entries) {
        Log::Warning(m_Owner, ": cannot read the stored values: ", error);
        return;
    }
    for (KeyValueStore::Entry& entry : *entries) {
        if (pending.count(entry.key)) continue;
        m_Values.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
}

void PrefsNamespace::Detach() {
    m_Store = nullptr;
    m_Values.clear();
    m_Unsaved.clear();
    m_ClearedUnsaved = false;
    m_Warned = false;
}

void PrefsNamespace::WarnIfDetached() {
    if (m_Store || m_Warned) return;
    m_Warned = true;
    Log::Warning(m_Owner, ": no storage is open; preferences are kept in memory only and will "
                          "be lost at exit");
}

void PrefsNamespace::WriteThrough(const std::string& key, const Value* value) {
    if (!m_Store) {
        m_Unsaved.insert(key);
        return;
    }
    if (value)
        m_Store->Set(m_Namespace, key, *value);
    else
        m_Store->Delete(m_Namespace, key);
}

void PrefsNamespace::Set(const std::string& key, Value value) {
    WarnIfDetached();
    auto found = m_Values.find(key);
    if (found != m_Values.end()) {
        // Games set the same value again and again; the disk already has it.
        if (found->second == value && !m_Unsaved.count(key)) return;
        found->second = std::move(value);
    } else {
        found = m_Values.emplace(key, std::move(value)).first;
    }
    WriteThrough(key, &found->second);
}

const PrefsNamespace::Value* PrefsNamespace::Find(const std::string& key) {
    WarnIfDetached();
    auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : &found->second;
}

void PrefsNamespace::Delete(const std::string& key) {
    WarnIfDetached();
    // Attached, the cache mirrors the file, so an absent key is absent there too; detached,
    // the file may still hold it.
    if (m_Values.erase(key) == 0 && m_Store && !m_Unsaved.count(key)) return;
    WriteThrough(key, nullptr);
}

void PrefsNamespace::DeleteAll() {
    WarnIfDetached();
    m_Values.clear();
    m_Unsaved.clear();
    if (!m_Store) {
        m_ClearedUnsaved = true;
        return;
    }
    m_Store->DeleteAll(m_Namespace);
}

} // namespace engine
