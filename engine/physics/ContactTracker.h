#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;

// Follows which collider pairs touch from one physics step to the next and sends Enter, Stay
// and Exit. Pairs are ordered by the instance ids of their colliders, so callbacks arrive in
// the same order on every run. A collider that is disabled or destroyed leaves its pairs
// without an Exit.
class ContactTracker {
public:
    // Reads the contacts Bullet holds after a step and sends the callbacks.
    void Update(btDispatcher& dispatcher);
    // Ends every pair of `collider` silently, including callbacks still to be sent this step.
    void Forget(const Collider& collider);
    void Clear();
    size_t pairCount() const { return m_Pairs.size(); }

private:
    struct Point {
        uint64_t key;
        uint32_t order; // keeps Bullet's order inside a pair
        Collider* a;    // the collider with the lower instance id
        Collider* b;
        Vector3 position;
        Vector3 normal; // from b towards a
        float separation;
        float impulse;
    };
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool awake;
        uint32_t first; // points in m_Points
        uint32_t count;
    };
    struct Event {
        ContactPhase phase;
        Pair pair;
    };

    void Collect(btDispatcher& dispatcher);
    void Dispatch();
    void Deliver(const Event& event, bool toA);
    bool Alive(const Event& event) const { return event.pair.a && event.pair.b; }

    std::vector<Point> m_Points;
    std::vector<Pair> m_Pairs; // touching after the last step, by key
    std::vector<Pair> m_Next;
    std::vector<Event> m_Events;
    Collision m_Collision;
    bool m_Dispatching = false;
};

} // namespace engine
