/*
 * Turns Bullet's contact manifolds into Enter, Stay and Exit callbacks. Collect groups the contact
 * points into one sorted entry per collider pair, Update merges that list with the previous step's
 * into events, and Dispatch delivers each event to both sides. Callbacks can call back into Forget
 * or Clear, so pending events are blanked in place rather than removed, and delivery checks them
 * again after each callback.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using bullet::FromBt;

namespace {

// The first id fills the high half and the second the low half: ids 5 and 7 give
// 0x0000000500000007. The casts through uint32_t keep a negative id's sign bits out of the other
// half.
uint64_t KeyOf(const Collider& a, const Collider& b) {
    return (uint64_t(uint32_t(a.GetInstanceID())) << 32) | uint32_t(b.GetInstanceID());
}

} // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
    Collect(dispatcher);

    // Pairs of this step against those of the last one, both sorted by key.
    m_Events.clear();
    // A merge walk that takes the smaller key first. With last pairs {1, 2} and new pairs {2, 3}
    // it yields Exit 1, Stay 2 (if awake) and Enter 3.
    size_t i = 0, j = 0;
    while (i < m_Pairs.size() || j < m_Next.size()) {
        if (j == m_Next.size() || (i < m_Pairs.size() && m_Pairs[i].key < m_Next[j].key)) {
            Pair ended = m_Pairs[i++];
            // `first` indexes the previous step's points, which Collect has already replaced, so
            // an Exit must carry no points.
            ended.count = 0;
            m_Events.push_back({ContactPhase::Exit, ended});
        } else if (i == m_Pairs.size() || m_Next[j].key < m_Pairs[i].key) {
            m_Events.push_back({ContactPhase::Enter, m_Next[j++]});
        } else if (m_Pairs[i].trigger != m_Next[j].trigger) {
            // A collider turned trigger (or back): the old kind of contact ends.
            Pair ended = m_Pairs[i++];
            ended.count = 0;
            m_Events.push_back({ContactPhase::Exit, ended});
            m_Events.push_back({ContactPhase::Enter, m_Next[j++]});
        } else {
            // Sleeping pairs keep touching without being told so every step.
            if (m_Next[j].awake) m_Events.push_back({ContactPhase::Stay, m_Next[j]});
            ++i;
            ++j;
        }
    }
    // Swapped before any callback runs, because Forget erases from m_Pairs and must find this
    // step's pairs there.
    m_Pairs.swap(m_Next);
    // A contact can end under a sleeping body (its partner was filtered out or moved by
    // hand); it must wake to notice.
    for (const Event& e : m_Events) {
        if (e.phase != ContactPhase::Exit) continue;
        for (const Collider* c : {e.pair.a, e.pair.b}) {
            // Ended pairs come from the previous step, so their colliders are read here on the
            // condition that Forget was called for those destroyed since.
            const Rigidbody* rb = c->m_Attached;
            if (rb && rb->m_InWorld && !rb->m_IsKinematic && !rb->m_Body->isActive())
                rb->m_Body->activate(true);
        }
    }
    Dispatch();
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    m_Points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    uint32_t order = 0;
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet can hold a manifold for two objects whose bounds overlap but which do not touch.
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = PhysicsWorld::ColliderAt(o0, p.m_index0);
            Collider* c1 = PhysicsWorld::ColliderAt(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            // Bullet may hold a pair in either order. Putting the lower id first gives it the same
            // key every step, and the normal flips with the swap so that it still points towards
            // the first collider.
            if (c0->GetInstanceID() > c1->GetInstanceID()) {
                std::swap(c0, c1);
                normal = -normal;
            }
            const Vector3 position =
                (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            m_Points.push_back({KeyOf(*c0, *c1), order++, c0, c1, position, normal, p.getDistance(),
                                p.getAppliedImpulse()});
        }
    }
    // Brings a pair's points together even when they come from several manifolds. std::sort is not
    // stable, so `order` breaks the ties.
    std::sort(m_Points.begin(), m_Points.end(), [](const Point& a, const Point& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });

    m_Next.clear();
    // Each run of equal keys becomes one pair: keys 3, 3, 3, 8 give a pair with first 0 and count
    // 3, then one with first 3 and count 1.
    for (uint32_t k = 0; k < m_Points.size();) {
        const Point& first = m_Points[k];
        uint32_t end = k + 1;
        while (end < m_Points.size() && m_Points[end].key == first.key)
            ++end;
        // A collider without a body counts as asleep, so a pair needs an active body on at least
        // one side to report Stay.
        const auto awake = [](const Collider* c) {
            const Rigidbody* rb = c->m_Attached;
            return rb && rb->m_Body->isActive();
        };
        m_Next.push_back({first.key, first.a, first.b, first.a->m_IsTrigger || first.b->m_IsTrigger,
                          awake(first.a) || awake(first.b), k, end - k});
        k = end;
    }
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(m_Pairs, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    if (!m_Dispatching) return;
    // Dispatch may be walking this list by index, and Deliver holds a reference into it; null
    // pointers mark an event dead without moving the others.
    for (Event& e : m_Events) {
        if (e.pair.a == &collider || e.pair.b == &collider) {
            e.pair.a = nullptr;
            e.pair.b = nullptr;
        }
    }
}

void ContactTracker::Clear() {
    m_Pairs.clear();
    m_Next.clear();
    m_Points.clear();
    // The events stay in the list for the same reason as in Forget, but are marked dead whether or
    // not a dispatch is running.
    for (Event& e : m_Events)
        e.pair.a = e.pair.b = nullptr;
}

void ContactTracker::Dispatch() {
    m_Dispatching = true;
    // Callbacks may disable or destroy colliders; Forget then clears their events here.
    for (size_t i = 0; i < m_Events.size(); ++i) {
        if (!Alive(m_Events[i])) continue;
        Deliver(m_Events[i], true);
        // The callbacks to the first side may have ended the pair, in which case the second side
        // hears nothing.
        if (!Alive(m_Events[i])) continue;
        Deliver(m_Events[i], false);
    }
    m_Events.clear();
    m_Dispatching = false;
}

void ContactTracker::Deliver(const Event& event, bool toA) {
    const Pair& pair = event.pair;
    Collider* self = toA ? pair.a : pair.b;
    Collider* other = toA ? pair.b : pair.a;

    if (!pair.trigger) {
        // One Collision is refilled for each delivery, which lets its contacts vector keep its
        // capacity. Receivers that need the data later must copy it.
        Collision& c = m_Collision;
        Rigidbody* otherBody = other->m_Attached;
        const Rigidbody* selfBody = self->m_Attached;
        c.collider = other;
        c.rigidbody = otherBody;
        c.gameObject = otherBody ? &otherBody->gameObject() : &other->gameObject();
        c.transform = &c.gameObject->transform();
        // A side without a body counts as standing still: a body moving at 5 along x into a static
        // collider sees a relative velocity of -5 along x.
        const Vector3 vOther = otherBody ? otherBody->m_ContactVelocity : Vector3::zero();
        const Vector3 vSelf = selfBody ? selfBody->m_ContactVelocity : Vector3::zero();
        c.relativeVelocity = vOther - vSelf;
        c.impulse = Vector3::zero();
        c.contacts.clear();
        for (uint32_t k = pair.first; k < pair.first + pair.count; ++k) {
            const Point& p = m_Points[k];
            const Vector3 normal = toA ? p.normal : -p.normal;
            c.contacts.push_back({p.position, normal, p.separation, self, other});
            // The normal is flipped for the second side, so the two sides receive opposite sums.
            // An Exit has no points and leaves the sum at zero.
            c.impulse += normal * p.impulse;
        }
    }

    // The collider's own object first, then its rigidbody's object when that is another one.
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // When the body sits on the collider's own object the second slot stays null, so its
    // components are not called twice.
    if (self->m_Attached && &self->m_Attached->gameObject() != targets[0])
        targets[1] = &self->m_Attached->gameObject();
    for (GameObject* go : targets) {
        if (!go) continue;
        // Indexing afresh each time: a callback may add components to this object.
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component* target = go->components()[k].get();
            if (!target->isActiveAndEnabled() || target->IsDestroying()) continue;
            if (pair.trigger)
                World::SendTrigger(*target, event.phase, *other);
            else
                World::SendCollision(*target, event.phase, m_Collision);
            // `self` and `other` were copied before the callbacks and may now dangle; only the
            // event shows whether they can still be used.
            if (!Alive(event)) return;
        }
    }
}

} // namespace engine
