#pragma once

#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A KeyValueStore whose writes never wait for the disk: Set, Delete and DeleteAll queue the
// change and return, and the background writer commits whatever piled up as one transaction
// (the changes in order, so the last write of a key wins). Flush waits until every change
// queued before it is durable. A commit that fails keeps its changes for the next one; they
// are lost only if the store is closed while the disk still refuses them (Close says so).
//
// Open, Close, Entries and Flush belong to one owner thread; the writes may come from it only.
class KeyValueWriter : public BackgroundWriter::Job {
public:
    using Value = KeyValueStore::Value;

    // `name` says whose values these are in failure messages ("PlayerPrefs").
    explicit KeyValueWriter(std::string name);
    ~KeyValueWriter() override;

    // Opens (or creates) the store as KeyValueStore::Open does, closing any opened before.
    bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes what is queued, then closes.
    void Close();
    bool IsOpen() const { return m_Open; }

    void Set(std::string_view ns, std::string_view key, const Value& value);
    void Delete(std::string_view ns, std::string_view key);
    void DeleteAll(std::string_view ns);

    // Every row of `ns` as the file holds it once what is queued is written.
    std::optional<std::vector<KeyValueStore::Entry>> Entries(std::string_view ns,
                                                             std::string* error = nullptr);

    // Waits until every change queued so far is durable; false (logged too) when the disk
    // refuses it.
    bool Flush(std::string* error = nullptr);

protected:
    bool WritePending(std::string& error) override;

private:
    using Change = KeyValueStore::Change;
    void Queue(Change::Kind kind, std::string_view ns, std::string_view key, const Value* value);
    // After a failed commit: one change per key (the last), so a disk that refuses writes for
    // long does not make the retried batch grow with every write.
    void Compact();

    bool m_Open = false; // the owner's view

    // The changes queued since the writer last took them. The slots are kept and reused
    // (their strings keep their capacity), so a write allocates nothing once warm.
    std::mutex m_QueueMutex;
    std::vector<Change> m_Queued;
    size_t m_QueuedCount = 0;

    // The store and the batch being written belong to whoever holds this: the writer's thread
    // while it commits, the owner while it opens, reads or closes.
    std::mutex m_StoreMutex;
    KeyValueStore m_Store;
    std::vector<Change> m_Writing;
    size_t m_WritingCount = 0;
};

} // namespace engine
