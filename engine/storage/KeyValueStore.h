#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A durable store of typed values (64-bit integer, double, UTF-8 text) by (namespace, key), in
// one SQLite database file. Every Set, Delete and DeleteAll is its own committed transaction
// (WAL journal, synchronous=FULL): once it returns true the value survives a crash of the
// process or of the machine.
//
// Open never refuses a damaged file: a file that is not a database, is corrupt, or is another
// program's database is moved aside to "<name>.damaged-<YYYYMMDD-HHMMSS>" (with its -wal and
// -shm), one warning names the moved file, and a fresh empty store takes its place. Open fails
// only when the file cannot be used at all (missing folder, no permission, locked).
//
// Not thread-safe: one thread at a time uses a store (the preferences reach theirs through
// KeyValueWriter, whose writer thread commits batches with Apply).
class KeyValueStore {
public:
    using Value = std::variant<int64_t, double, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // The layout version written in the file; a file with another version is not ours.
    static constexpr int64_t kFormatVersion = 1;

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    // Opens (or creates) the database at `path`, closing any file opened before.
    bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const;
    // The file of the open store; empty when closed.
    const std::filesystem::path& FilePath() const;

    // Writes replace the row whatever type it held. False (with `error`) when closed or when
    // the disk refuses the write; nothing is half written.
    bool Set(std::string_view ns, std::string_view key, const Value& value,
             std::string* error = nullptr);
    bool SetInt(std::string_view ns, std::string_view key, int64_t value,
                std::string* error = nullptr);
    bool SetDouble(std::string_view ns, std::string_view key, double value,
                   std::string* error = nullptr);
    bool SetText(std::string_view ns, std::string_view key, std::string_view value,
                 std::string* error = nullptr);

    // nullopt when absent, when closed, or on a read error (then `error` is set).
    std::optional<Value> Get(std::string_view ns, std::string_view key,
                             std::string* error = nullptr) const;
    // The typed reads return `def` when the row is absent or holds another type.
    int64_t GetInt(std::string_view ns, std::string_view key, int64_t def = 0) const;
    double GetDouble(std::string_view ns, std::string_view key, double def = 0.0) const;
    std::string GetText(std::string_view ns, std::string_view key, std::string_view def = {}) const;
    bool Has(std::string_view ns, std::string_view key) const;

    bool Delete(std::string_view ns, std::string_view key, std::string* error = nullptr);
    // Removes every row of `ns`; other namespaces are untouched.
    bool DeleteAll(std::string_view ns, std::string* error = nullptr);

    // One change of a batch: Set writes `value` at (ns, key), Delete removes (ns, key),
    // DeleteAll removes every row of `ns`.
    struct Change {
        enum class Kind { Set, Delete, DeleteAll };
        Kind kind = Kind::Set;
        std::string ns;
        std::string key;
        Value value;
    };
    // Makes the changes in order in one transaction, so several writes cost one commit: all of
    // them are durable when it returns true, none of them is made when it returns false.
    bool Apply(std::span<const Change> changes, std::string* error = nullptr);

    // Every row of `ns` in one read (how callers fill a cache); nullopt on a read error.
    std::optional<std::vector<Entry>> Entries(std::string_view ns,
                                              std::string* error = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
