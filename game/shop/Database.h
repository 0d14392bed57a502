#pragma once

#include "engine/reflect/ContentLoader.h"
#include "game/shop/DatabaseRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace OrvanePackages::Tool::Data {

enum class WriteOptions : uint32_t { None = 0, Force = 1, Json = 2, Binary = 4 };
constexpr WriteOptions operator|(WriteOptions a, WriteOptions b) {
    return WriteOptions(uint32_t(a) | uint32_t(b));
}
constexpr bool HasOption(WriteOptions set, WriteOptions option) {
    return (uint32_t(set) & uint32_t(option)) != 0;
}

// The shop's records: the authored configurations (content under the assets' "Database/",
// indexed by "Database/DatabaseInfo") and the player's progress (one JSON file in the data
// folder). Every change of the progress is handed at once to the storage's background writer,
// which replaces the file atomically and durably without the frame waiting (see docs/shop.md).
class Database {
public:
    static constexpr const char* c_InfoPath = "Database/DatabaseInfo";
    static constexpr const char* c_IdCounterKey = "databaseId";
    static constexpr const char* c_ProgressFile = "PlayerProgress.json";

    // Reads everything, once; `onComplete` and then every subscriber run when it is done
    // (at once when it already is).
    static void Initialize(std::function<void()> onComplete = nullptr);
    static bool IsInitialized();
    // Calls back once the database is ready: immediately when it already is.
    static void Subscribe(const void* owner, std::function<void()> callback);
    static void Unsubscribe(const void* owner);

    // Queues the player's progress for writing when it changed since the last write, or
    // always with Force. Only the JSON form exists (see docs/shop.md); false when it cannot be
    // queued (no data folder). The disk's refusal comes later, in the log, and the snapshot is
    // tried again with the next write or Flush.
    static bool Write(WriteOptions options);
    // Waits until the last write is on disk; false (logged) when the disk refuses it.
    static bool Flush();
    // A final write, then everything is forgotten; Initialize reads again.
    static void Dispose();

    // The progress changed: written now, or at the end of the outermost Batch.
    static void Changed();
    // A change that may wait for the next write (time counters ticking every second).
    static void MarkDirty();
    // Changes made while one lives are written together, as one file.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static DatabaseRecords& Records();
    static const std::vector<engine::LoadError>& ContentProblems();

    // Where the progress file lives: the data folder's "Database/" unless set (tests).
    static void SetProgressFolder(std::filesystem::path folder);
    static std::filesystem::path ProgressPath();

    // Reads the authored records from the resource roots into `records`, every problem listed.
    static void ReadContent(DatabaseRecords& records, std::vector<engine::LoadError>& problems,
                            std::map<std::string, std::string>* files = nullptr);

private:
    static void ReadPlayerProgress();
};

} // namespace OrvanePackages::Tool::Data
