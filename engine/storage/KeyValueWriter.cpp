/*
 * Writes land in a queue under m_QueueMutex and return, and the background writer later calls
 * WritePending, which moves them to a second buffer and commits that under m_StoreMutex. A batch
 * the disk refuses stays in the second buffer and goes ahead of newer changes next time. Code that
 * needs both locks takes the store's first, so the two threads cannot deadlock.
 */
#include "engine/storage/KeyValueWriter.h"

#include "engine/core/Log.h"

#include <set>
#include <utility>

namespace engine {

KeyValueWriter::KeyValueWriter(std::string name) : Job(std::move(name)) {}

// Closing here, not in the base destructor, lets the last flush still reach this class's
// WritePending and members.
KeyValueWriter::~KeyValueWriter() {
    Close();
}

bool KeyValueWriter::Open(const std::filesystem::path& path, std::string* error) {
    // Close locks m_StoreMutex itself, and the mutex is not recursive, so it must run before the
    // lock below.
    Close();
    std::lock_guard lock(m_StoreMutex);
    m_Open = m_Store.Open(path, error);
    return m_Open;
}

void KeyValueWriter::Close() {
    if (!m_Open) return;
    std::string error;
    // Flushed before the store lock is taken, because WritePending needs that lock to commit.
    if (!Flush(&error))
        Log::Warning(Name(), ": closing '", m_Store.FilePath().string(),
                     "' with changes the disk refused; they are lost");
    std::lock_guard lock(m_StoreMutex);
    m_Store.Close();
    // Zeroing both counts drops what could not be written, so it cannot end up in the next file
    // opened.
    m_WritingCount = 0;
    std::lock_guard queue(m_QueueMutex);
    m_QueuedCount = 0;
    m_Open = false;
}

void KeyValueWriter::Queue(Change::Kind kind, std::string_view ns, std::string_view key,
                           const Value* value) {
    {
        std::lock_guard lock(m_QueueMutex);
        // The count, not the vector's size, tells which slots are live; the vector grows only when
        // all are in use.
        if (m_QueuedCount == m_Queued.size()) m_Queued.emplace_back();
        Change& change = m_Queued[m_QueuedCount++];
        change.kind = kind;
        change.ns.assign(ns);
        change.key.assign(key);
        if (value) change.value = *value;
    }
    BackgroundWriter::Schedule(*this);
}

void KeyValueWriter::Set(std::string_view ns, std::string_view key, const Value& value) {
    Queue(Change::Kind::Set, ns, key, &value);
}

void KeyValueWriter::Delete(std::string_view ns, std::string_view key) {
    Queue(Change::Kind::Delete, ns, key, nullptr);
}

void KeyValueWriter::DeleteAll(std::string_view ns) {
    Queue(Change::Kind::DeleteAll, ns, {}, nullptr);
}

std::optional<std::vector<KeyValueStore::Entry>> KeyValueWriter::Entries(std::string_view ns,
                                                                         std::string* error) {
    Flush();
    std::lock_guard lock(m_StoreMutex);
    return m_Store.Entries(ns, error);
}

bool KeyValueWriter::Flush(std::string* error) {
    return BackgroundWriter::Flush(*this, error);
}

bool KeyValueWriter::WritePending(std::string& error) {
    std::lock_guard lock(m_StoreMutex);
    {
        std::lock_guard queue(m_QueueMutex);
        // With nothing left over, swapping the buffers hands over the batch without copying and
        // gives the queue the old slots with a count of 0.
        if (m_WritingCount == 0) {
            std::swap(m_Queued, m_Writing);
            std::swap(m_QueuedCount, m_WritingCount);
        } else {
            // The batch that failed goes first: it is older.
            if (m_Writing.size() < m_WritingCount + m_QueuedCount)
                m_Writing.resize(m_WritingCount + m_QueuedCount);
            // Copied behind the failed batch: with 2 failed and 3 queued changes, the queued ones
            // take slots 2 to 4.
            for (size_t i = 0; i < m_QueuedCount; ++i)
                m_Writing[m_WritingCount + i] = m_Queued[i];
            m_WritingCount += m_QueuedCount;
            m_QueuedCount = 0;
        }
    }
    if (m_WritingCount == 0) return true;
    if (!m_Store.Apply({m_Writing.data(), m_WritingCount}, &error)) {
        // The count stays above zero here, which is how the next call knows a batch is waiting.
        Compact();
        return false;
    }
    m_WritingCount = 0;
    return true;
}

void KeyValueWriter::Compact() {
    // Walking back from the newest change: a key already seen, or a change older than a
    // DeleteAll of its namespace, is overwritten by what comes later.
    std::set<std::pair<std::string_view, std::string_view>> seen;
    std::set<std::string_view> cleared;
    std::vector<bool> keep(m_WritingCount, false);
    // In one namespace, Set a, Set b, DeleteAll, Set a, Set a keeps only the DeleteAll and the
    // last Set.
    for (size_t i = m_WritingCount; i-- > 0;) {
        const Change& change = m_Writing[i];
        if (cleared.count(change.ns)) continue;
        if (change.kind == Change::Kind::DeleteAll) {
            cleared.insert(change.ns);
            keep[i] = true;
            continue;
        }
        keep[i] = seen.insert({change.ns, change.key}).second;
    }
    size_t kept = 0;
    // Swapping keeps the dropped slots' strings for reuse and the kept changes in order. The views
    // in the sets must not be read from here on, since the strings under them move.
    for (size_t i = 0; i < m_WritingCount; ++i) {
        if (!keep[i]) continue;
        if (kept != i) std::swap(m_Writing[kept], m_Writing[i]);
        ++kept;
    }
    m_WritingCount = kept;
}

} // namespace engine
