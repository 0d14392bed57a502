#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A multicast event. Subscribers register with an owner (usually `this`) and leave by owner.
// Safe while dispatching: a handler removed during a dispatch is not called afterwards, and a
// handler added during a dispatch first hears the next one.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) {
        if (m_Depth > 0)
            m_Added.push_back({owner, std::move(handler), false});
        else
            m_Entries.push_back({owner, std::move(handler), false});
    }

    // Removes every handler of `owner`.
    void Remove(const void* owner) {
        for (Entry& e : m_Added)
            if (e.owner == owner) e.removed = true;
        for (Entry& e : m_Entries) {
            if (e.owner == owner) {
                e.removed = true;
                m_Dirty = true;
            }
        }
        if (m_Depth == 0) Compact();
    }

    bool Has(const void* owner) const {
        auto live = [owner](const Entry& e) { return e.owner == owner && !e.removed; };
        return std::any_of(m_Entries.begin(), m_Entries.end(), live) ||
               std::any_of(m_Added.begin(), m_Added.end(), live);
    }

    size_t Count() const {
        auto live = [](const Entry& e) { return !e.removed; };
        return std::count_if(m_Entries.begin(), m_Entries.end(), live) +
               std::count_if(m_Added.begin(), m_Added.end(), live);
    }

    void Clear() {
        for (Entry& e : m_Entries)
            e.removed = true;
        m_Added.clear();
        m_Dirty = true;
        if (m_Depth == 0) Compact();
    }

    void Invoke(Args... args) {
        ++m_Depth;
        const size_t n = m_Entries.size();
        for (size_t i = 0; i < n; ++i) {
            // Entries are never moved during a dispatch (additions wait in m_Added), so the
            // handler stays valid while it runs.
            if (!m_Entries[i].removed) m_Entries[i].fn(args...);
        }
        if (--m_Depth == 0) {
            if (!m_Added.empty()) {
                for (Entry& e : m_Added)
                    if (!e.removed) m_Entries.push_back(std::move(e));
                m_Added.clear();
            }
            Compact();
        }
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        const void* owner;
        Handler fn;
        bool removed;
    };

    void Compact() {
        if (!m_Dirty) return;
        std::erase_if(m_Entries, [](const Entry& e) { return e.removed; });
        m_Dirty = false;
    }

    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Added;
    int m_Depth = 0;
    bool m_Dirty = false;
};

} // namespace engine
