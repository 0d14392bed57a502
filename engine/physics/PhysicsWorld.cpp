/*
 * Runs one Bullet simulation per World and keeps it in step with the scene's transforms.
 * Registering or changing a body or collider only queues it; Flush later gives each queued
 * collider to the nearest rigidbody above it or makes it static, then rebuilds the queued bodies.
 * A step syncs transforms, applies requested moves, runs Bullet, writes poses back and updates the
 * contact tracker. Interpolate shows poses between steps. Transform versions separate moves made
 * elsewhere from those written here, and queries sync before they look.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// What a Bullet object stands for; kept in its user index.
enum Kind : int {
    NotOurs = 0,
    StaticSolid = 1,
    StaticTrigger = 2,
    DynamicBody = 3,
    KinematicBody = 4,
    BodyTrigger = 5, // a trigger collider riding on a rigidbody
};

// Bullet multiplies the two frictions of a contact; this gives 0.6 between two of ours.
constexpr float kFriction = 0.7745967f;
constexpr float kSleepLinear = 0.1f;  // m/s
constexpr float kSleepAngular = 0.1f; // rad/s
constexpr float kWakeMargin = 0.05f;  // bodies this close to a changed object are woken
// The default query distance is infinite, and a ray needs a finite end point, so Raycast cuts the
// length to this.
constexpr float kMaxRayLength = 1.0e5f;

Kind KindOf(const btCollisionObject* o) {
    return static_cast<Kind>(o->getUserIndex());
}

// The key is the same in either order, with the smaller id in the high half: ids 7 and 3 give
// 0x0000000300000007 both ways. Going through uint32_t keeps a negative id from spreading its sign
// bits over the other half.
uint64_t PairKey(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

struct Entry {
    const World* world;
    std::unique_ptr<PhysicsWorld> physics;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

void Release(World& world) {
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->world != &world) continue;
        // The physics is moved out and its entry erased before the destructor runs at the return,
        // so a Find made during the teardown no longer sees this world.
        std::unique_ptr<PhysicsWorld> physics = std::move(it->physics);
        registry.erase(it);
        return; // physics is torn down here, before the world destroys its objects
    }
}

// Scale of a linear or angular drag over one step, as Bullet's per-second damping factor:
// Bullet scales by (1 - damping)^dt, we want 1 - drag * dt.
float DampingFactor(float drag, float dt) {
    // With a drag of 0.5 and a step of 0.02, keep is 0.99 and the result is 1 - 0.99^50, about
    // 0.395; Bullet then scales by 0.605^0.02, which is 0.99 again. A drag of 60 would make 1 -
    // drag * dt negative, so keep is clamped to 0 and the motion stops in one step.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    return 1.0f - std::pow(keep, 1.0f / dt);
}

// The limit is on the squared length, so it stands for a distance of 1e-5.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
// The absolute value is needed because q and -q are the same rotation, and their dot product is
// near -1.
bool Near(const Quaternion& a, const Quaternion& b) {
    return std::abs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f;
}

} // namespace

// Bullet's side: the objects of one simulation and the hooks it calls back into.
struct PhysicsWorld::Bullet {
    // The body's simulated frame (centre of mass, principal axes) in its transform's frame.
    static btTransform Frame(const Rigidbody& b) {
        // Bullet wants a body's origin at its centre of mass and its inertia diagonal along its
        // axes. A transform pose is multiplied by this frame on its way into Bullet, and PostStep
        // multiplies by the inverse on the way out. Both sides must use the same frame, or the
        // object would shift at each step.
        return btTransform(ToBt(b.m_PrincipalRot), ToBt(b.m_Com));
    }

    // A trigger answers with the body it rides on, which lets Pairs treat the two as one. Static
    // objects give null, and Pairs tests for that first so that two objects without a body don't
    // count as sharing one.
    static const Rigidbody* BodyOf(const btCollisionObject* o) {
        switch (KindOf(o)) {
        case DynamicBody:
        case KinematicBody:
            return static_cast<const Rigidbody*>(o->getUserPointer());
        case BodyTrigger:
            return static_cast<const Collider*>(o->getUserPointer())->m_Attached;
        default:
            return nullptr;
        }
    }

    // Which pairs may exist at all: bodies meet everything, triggers riding on bodies meet
    // everything, kinematic bodies meet static triggers; nothing meets its own body.
    static bool Pairs(const btCollisionObject* o0, const btCollisionObject* o1) {
        const Kind k0 = KindOf(o0), k1 = KindOf(o1);
        if (k0 == NotOurs || k1 == NotOurs) return false;
        const Rigidbody* b0 = BodyOf(o0);
        if (b0 && b0 == BodyOf(o1)) return false;
        if (k0 == DynamicBody || k1 == DynamicBody || k0 == BodyTrigger || k1 == BodyTrigger)
            return true;
        // Only static and kinematic objects get this far. A kinematic body against a static solid,
        // two kinematic bodies, or two static objects come out false, so no pair is kept for them.
        return (k0 == KinematicBody && k1 == StaticTrigger) ||
               (k1 == KinematicBody && k0 == StaticTrigger);
    }

    // Once installed, this replaces Bullet's own group and mask test, which is why objects are
    // added with the same default filters throughout. Bullet asks it when two boxes begin to
    // overlap and then keeps the pair, so rules that can change later, such as layers, don't
    // belong here.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return Pairs(static_cast<const btCollisionObject*>(p0->m_clientObject),
                         static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    class DynamicsWorld : public btDiscreteDynamicsWorld {
    public:
        DynamicsWorld(PhysicsWorld& owner, btDispatcher* dispatcher,
                      btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* config)
            : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), m_Owner(owner) {}

        // Layers and ignored pairs are read when the contacts are known, so that a change
        // takes effect at the next step whatever the pair's history; points of pairs that may
        // not touch are dropped before the solver sees them.
        void performDiscreteCollisionDetection() override {
            btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
            if (!m_Owner.HasFilters()) return;
            btDispatcher* dispatcher = getDispatcher();
            const int manifolds = dispatcher->getNumManifolds();
            for (int i = 0; i < manifolds; ++i) {
                btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
                // Counts down because removeContactPoint fills the gap with the last point;
                // counting up would skip the point that was moved.
                for (int j = m->getNumContacts() - 1; j >= 0; --j) {
                    const btManifoldPoint& p = m->getContactPoint(j);
                    const Collider* c0 = ColliderAt(m->getBody0(), p.m_index0);
                    const Collider* c1 = ColliderAt(m->getBody1(), p.m_index1);
                    if (c0 && c1 && !m_Owner.Collides(*c0, *c1)) m->removeContactPoint(j);
                }
            }
        }

    protected:
        // The solved spin is clamped before it moves the bodies.
        void integrateTransforms(btScalar timeStep) override {
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody* b = m_nonStaticRigidBodies[i];
                if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
                // The cast holds because colliders enter the world as plain collision objects, so
                // the btRigidBody objects in this list are those of Rigidbody components, whose
                // pointer ApplyBodySettings stores before they are added.
                const auto* rb = static_cast<const Rigidbody*>(b->getUserPointer());
                const float max = rb->m_MaxAngularVelocity;
                const btVector3 w = b->getAngularVelocity();
                const float len2 = w.length2();
                // Scaling the whole vector keeps the axis of the spin: a speed of 20 with a
                // maximum of 7 is multiplied by 0.35.
                if (len2 > max * max) b->setAngularVelocity(w * (max / std::sqrt(len2)));
            }
            btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        }

    private:
        PhysicsWorld& m_Owner;
    };

    // Wakes the sleeping dynamic bodies a box reaches.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (KindOf(o) == DynamicBody && !o->isActive()) o->activate(true);
            return true;
        }
    };

    // Keeps the nearest hit that passes the layer and trigger rules. An object with a single
    // collider is judged in needsCollision, before its shape is tested. The colliders of a body
    // may lie on different layers, so a body is let through and the child that was hit is judged
    // in addSingleResult.
    struct RayCallback : btCollisionWorld::RayResultCallback {
        int32_t mask;
        bool triggers;
        Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};

        RayCallback(int32_t mask, bool triggers) : mask(mask), triggers(triggers) {
            m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool Accepts(const Collider& c) const {
            if (c.m_IsTrigger && !triggers) return false;
            // The mask is shifted as unsigned so that zeros come in from the left. With
            // DefaultRaycastLayers, ~(1 << 2), layer 2 gives 0 and layer 8 gives 1.
            return (uint32_t(mask) >> (c.gameObject().layer & 31)) & 1u;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            switch (KindOf(o)) {
            case StaticSolid:
            case StaticTrigger:
            case BodyTrigger:
                return Accepts(*static_cast<const Collider*>(o->getUserPointer()));
            case DynamicBody:
            case KinematicBody:
                return true; // children are judged one by one
            default:
                return false;
            }
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            // For a compound, Bullet puts the index of the child that was hit in m_triangleIndex.
            // Without shape info the index is -1, and ColliderAt can then answer only for an
            // object with one collider.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_collisionObject, child);
            // Returning the unchanged fraction lets the ray go on at its present length. If a
            // refused hit shortened it, a trigger or a masked layer would hide the colliders
            // behind it.
            if (!c || !Accepts(*c) || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            // Bullet may give the normal in the object's own space, and it must then be turned by
            // the object's rotation.
            normal = inWorld
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    };

    struct OverlapCallback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* query;
        int32_t mask;
        bool triggers;
        std::vector<Collider*> found;

        OverlapCallback(const btCollisionObject* query, int32_t mask, bool triggers)
            : query(query), mask(mask), triggers(triggers) {}
        bool Accepts(const Collider& c) const {
            if (c.m_IsTrigger && !triggers) return false;
            return (uint32_t(mask) >> (c.gameObject().layer & 31)) & 1u;
        }
        // Layers are not tested here, since a body can hold colliders on several of them;
        // addSingleResult checks the leaf collider instead.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != query && KindOf(o) != NotOurs;
        }
        // Called once per contact point, so a collider can be added more than once; OverlapSphere
        // removes the repeats. The query may come as either of the two objects. Bullet also
        // reports points that are merely close, with a positive distance, and those are left out,
        // while a distance of exactly 0 counts as touching.
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
            // Leaf shapes (compound children included) carry their collider.
            auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
            if (c && Accepts(*c) && cp.getDistance() <= 0.0f) found.push_back(c);
            return 0;
        }
    };

    explicit Bullet(PhysicsWorld& owner)
        : dispatcher(&config), world(owner, &dispatcher, &broadphase, &solver, &config) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Static objects sleep and are refreshed by hand when their transform moves.
        world.setForceUpdateAllAabbs(false);
    }

    // Bullet's default pools hold 4096 contact manifolds and pair algorithms, written through
    // (several megabytes touched) when the world is made, at the game's start. A game scene has
    // a few hundred pairs at most; past its pools Bullet takes memory from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    // The order of these members matters: the dispatcher points to config, and world points to the
    // dispatcher, broadphase and solver. Members are destroyed in reverse, so world goes while the
    // things it uses still exist.
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world;
};

namespace {

// Volume properties of a body's solid colliders, gathered about its transform's origin.
struct MassSum {
    double volume = 0.0;
    btVector3 moment{0, 0, 0}; // sum of volume * centroid
    btMatrix3x3 inertia{0, 0, 0, 0, 0, 0, 0, 0, 0};

    // Inertia of a point volume at offset d about the origin (parallel axis term).
    static btMatrix3x3 Shift(double volume, const btVector3& d) {
        // For a volume of 2 at offset (3, 0, 0) the diagonal is 0, 18, 18 and the rest is zero: a
        // point on the x axis adds nothing to the inertia about that axis.
        const btScalar v = btScalar(volume);
        btMatrix3x3 m;
        m.setValue(v * (d.y() * d.y() + d.z() * d.z()), -v * d.x() * d.y(), -v * d.x() * d.z(),
                   -v * d.x() * d.y(), v * (d.x() * d.x() + d.z() * d.z()), -v * d.y() * d.z(),
                   -v * d.x() * d.z(), -v * d.y() * d.z(), v * (d.x() * d.x() + d.y() * d.y()));
        return m;
    }

    void Add(float volume, const Vector3& centroid, const float tensor[6], const Vector3& pos,
             const Quaternion& rot) {
        // Written as a negation so that NaN is turned away too. The zero volume that EnsureShape
        // gives an empty shape also ends here.
        if (!(volume > 0.0f)) return;
        const btMatrix3x3 r(ToBt(rot));
        const btVector3 c = ToBt(pos) + r * ToBt(centroid);
        this->volume += volume;
        moment += c * volume;
        // The collider's tensor is turned into the body's axes and then moved from its own
        // centroid to the transform's origin. Because all colliders are brought to that one point,
        // their tensors can simply be added.
        inertia += r * bullet::Tensor(tensor) * r.transpose() + Shift(volume, c);
    }
};

} // namespace

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld(World& world)
    : m_World(world), m_Bullet(std::make_unique<Bullet>(*this)),
      m_Contacts(std::make_unique<ContactTracker>()) {
    m_Bullet->world.setGravity(ToBt(m_Gravity));
    // Both hooks capture this and are keyed by it, so the destructor has to remove them with the
    // same key; a hook left behind would call into a destroyed object.
    world.onFixedStep.Add(this, [this](float dt) { Step(dt); });
    world.onBeforeUpdate.Add(this, [this] { Interpolate(); });
}

PhysicsWorld::~PhysicsWorld() {
    m_World.onFixedStep.Remove(this);
    m_World.onBeforeUpdate.Remove(this);
    m_Contacts->Clear();
    auto& bw = m_Bullet->world;
    // Components outlive their world's physics (the world tears down after this); they keep
    // their Bullet objects, unlinked, and delete them themselves.
    for (Collider* c : m_Colliders) {
        if (c->m_Object && c->m_InWorld) bw.removeCollisionObject(c->m_Object.get());
        // Each link back to this world is cleared, slots included, since the component lives on
        // and may register with a world again. A slot other than -1 would be taken by SwapRemove
        // as a place in a list.
        c->m_InWorld = false;
        c->m_World = nullptr;
        c->m_Attached = nullptr;
        c->m_Slot = c->m_StaticSlot = c->m_PollSlot = -1;
        c->m_Queued = false;
    }
    for (Rigidbody* b : m_Bodies) {
        if (b->m_InWorld) bw.removeRigidBody(b->m_Body.get());
        b->m_InWorld = false;
        b->m_World = nullptr;
        b->m_Slot = b->m_InterpolationSlot = -1;
        b->m_Queued = false;
        b->m_Solids.clear();
        b->m_Triggers.clear();
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    World& world = World::Current();
    if (PhysicsWorld* found = Find(world)) return *found;
    // One handler serves all worlds and is added when the first physics world is made. It finds
    // the right entry by the world it is given.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::onWorldDestroying.Add(&Registry(), [](World& w) { Release(w); });
    }
    // The entry owns the physics through a unique_ptr, so references returned earlier stay valid
    // when the vector grows and moves its entries.
    Registry().push_back({&world, std::make_unique<PhysicsWorld>(world)});
    return *Registry().back().physics;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (Entry& e : Registry())
        if (e.world == &world) return e.physics.get();
    return nullptr;
}

// ---------------------------------------------------------------- registration

template <class T> static void SwapRemove(std::vector<T*>& list, int32_t T::*slot, T& item) {
    // Removal takes constant time but doesn't keep the order: taking B out of A, B, C moves C into
    // slot 1. The item's own slot is set to -1 last, so the result is also right when the item is
    // itself the last one. A slot of -1 means it isn't in the list, and nothing happens.
    const int32_t i = item.*slot;
    if (i < 0) return;
    T* last = list.back();
    list[i] = last;
    last->*slot = i;
    list.pop_back();
    item.*slot = -1;
}

template <class T> static void EraseValue(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    rb.m_World = this;
    rb.m_Slot = int32_t(m_Bodies.size());
    m_Bodies.push_back(&rb);
    // Makes Rebuild take the pose from the transform and not from values left over from an earlier
    // registration.
    rb.m_Placed = false;
    InterpolationChanged(rb);
    Queue(rb);
    // Colliders below now belong to this body (the nearest one above them).
    for (Collider* c : rb.GetComponentsInChildren<Collider>())
        if (c->m_World == this) Queue(*c);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    RemoveFromWorld(rb);
    // The body's colliders outlive its registration, so they are queued to find another body
    // higher up or to become static. Clearing m_Attached keeps the later Detach from touching this
    // body.
    for (Collider* c : rb.m_Solids) {
        c->m_Attached = nullptr;
        Queue(*c);
    }
    for (Collider* c : rb.m_Triggers) {
        if (c->m_Object && c->m_InWorld) {
            WakeAround(*c->m_Object);
            m_Bullet->world.removeCollisionObject(c->m_Object.get());
        }
        // This object was set up to ride on a body. MakeStatic or PlaceTriggers builds one of the
        // right kind once the collider has been assigned again.
        c->m_Object.reset();
        c->m_InWorld = false;
        c->m_Attached = nullptr;
        Queue(*c);
    }
    rb.m_Solids.clear();
    rb.m_Triggers.clear();
    SwapRemove(m_Bodies, &Rigidbody::m_Slot, rb);
    SwapRemove(m_Interpolated, &Rigidbody::m_InterpolationSlot, rb);
    // The queue holds raw pointers, so the body has to leave it before it may be destroyed.
    if (rb.m_Queued) {
        EraseValue(m_QueuedBodies, &rb);
        rb.m_Queued = false;
    }
    // FindOwner only accepts bodies that belong to this world, so from here on the queued
    // colliders pass this one by.
    rb.m_World = nullptr;
    rb.m_Placed = false;
}

void PhysicsWorld::Register(Collider& c) {
    c.m_World = this;
    c.m_Slot = int32_t(m_Colliders.size());
    m_Colliders.push_back(&c);
    if (c.NeedsPolling()) {
        c.m_PollSlot = int32_t(m_Polled.size());
        m_Polled.push_back(&c);
    }
    Queue(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    m_Contacts->Forget(c);
    Detach(c);
    SwapRemove(m_Colliders, &Collider::m_Slot, c);
    SwapRemove(m_Polled, &Collider::m_PollSlot, c);
    if (c.m_Queued) {
        EraseValue(m_QueuedColliders, &c);
        c.m_Queued = false;
    }
    c.m_World = nullptr;
    c.m_ShapeDirty = true; // its scale may change while it is away
}

void PhysicsWorld::Destroyed(Collider& c) {
    // The ignored pairs go with the collider. Its partners keep its id in their own lists, but
    // IsIgnored uses those lists only as a quick test for empty and takes its answer from
    // m_Ignored.
    for (int32_t other : c.m_IgnoredWith)
        m_Ignored.erase(PairKey(c.GetInstanceID(), other));
    c.m_IgnoredWith.clear();
}

void PhysicsWorld::Queue(Rigidbody& rb) {
    // The flag keeps a body in the queue once however many changes come in, so several changes
    // before a flush cost one rebuild.
    if (!rb.m_Queued) {
        rb.m_Queued = true;
        m_QueuedBodies.push_back(&rb);
    }
    m_NeedsFlush = true;
}

void PhysicsWorld::Queue(Collider& c) {
    if (!c.m_Queued) {
        c.m_Queued = true;
        m_QueuedColliders.push_back(&c);
    }
    m_NeedsFlush = true;
}

void PhysicsWorld::InterpolationChanged(Rigidbody& rb) {
    const bool wants = rb.m_World == this && rb.m_Interpolation != RigidbodyInterpolation::None;
    if (wants && rb.m_InterpolationSlot < 0) {
        rb.m_InterpolationSlot = int32_t(m_Interpolated.size());
        m_Interpolated.push_back(&rb);
    } else if (!wants && rb.m_InterpolationSlot >= 0) {
        SwapRemove(m_Interpolated, &Rigidbody::m_InterpolationSlot, rb);
        // A body that leaves interpolation may still show an in-between pose. The simulated pose
        // is written once here, because Interpolate no longer visits it.
        if (rb.m_Placed && !rb.m_ShowsCurrent) WriteTransform(rb, rb.m_CurrPos, rb.m_CurrRot);
    }
}

// ---------------------------------------------------------------- applying changes

void PhysicsWorld::Flush() {
    if (!m_NeedsFlush || m_Flushing) return;
    m_Flushing = true;
    // Reassigning colliders queues their bodies; rebuilding bodies queues nothing.
    while (!m_QueuedColliders.empty() || !m_QueuedBodies.empty()) {
        // The lists are swapped so that items queued during the loop land in the other vector and
        // are handled in the next round, without disturbing the iteration. Colliders go first
        // because Reassign fills the body lists that Rebuild reads.
        m_ColliderBatch.swap(m_QueuedColliders);
        for (Collider* c : m_ColliderBatch) {
            c->m_Queued = false;
            Reassign(*c);
        }
        m_ColliderBatch.clear();
        m_BodyBatch.swap(m_QueuedBodies);
        for (Rigidbody* rb : m_BodyBatch) {
            rb->m_Queued = false;
            Rebuild(*rb);
        }
        m_BodyBatch.clear();
    }
    m_NeedsFlush = false;
    m_Flushing = false;
}

// The search starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody
// that isn't registered with this world is passed over and the climb goes on.
Rigidbody* PhysicsWorld::FindOwner(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()))
                if (rb->m_World == this) return rb;
    return nullptr;
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.m_Object) {
        if (c.m_InWorld) {
            // Done before the removal, while Bullet still holds the object's box. A body asleep on
            // top of it would otherwise stay asleep in mid-air.
            WakeAround(*c.m_Object);
            m_Bullet->world.removeCollisionObject(c.m_Object.get());
        }
        c.m_Object.reset();
        c.m_InWorld = false;
    }
    SwapRemove(m_Statics, &Collider::m_StaticSlot, c);
    if (Rigidbody* rb = c.m_Attached) {
        c.m_Attached = nullptr;
        auto solid = std::find(rb->m_Solids.begin(), rb->m_Solids.end(), &c);
        if (solid != rb->m_Solids.end()) {
            rb->m_Solids.erase(solid);
            // Its compound still points at this collider's shape: out until rebuilt.
            RemoveFromWorld(*rb);
            Queue(*rb);
        }
        EraseValue(rb->m_Triggers, &c);
    }
}

void PhysicsWorld::Reassign(Collider& c) {
    // Any earlier static object or body link is undone first, so one path serves new, moved and
    // changed colliders. For a collider with an owner, nothing enters the simulation until that
    // body's Rebuild.
    Detach(c);
    if (c.m_World != this) return;
    if (Rigidbody* owner = FindOwner(c)) {
        c.m_Attached = owner;
        (c.m_IsTrigger ? owner->m_Triggers : owner->m_Solids).push_back(&c);
        Queue(*owner);
    } else {
        MakeStatic(c);
    }
}

void PhysicsWorld::EnsureShape(Collider& c, const Vector3& scale) {
    // The shape is reused while its scale and settings hold. Replacing it frees the old one, so
    // callers first take out whatever uses it: MakeStatic runs after Detach, and Rebuild removes
    // the body and any outdated trigger objects beforehand.
    if (c.m_Shape && !c.m_ShapeDirty && c.m_ShapeScale == scale) return;
    c.m_Mass = {};
    c.m_Shape = c.CreateShape(scale, c.m_Mass);
    if (!c.m_Shape) {
        // When there is no usable shape, an empty one spares later code a null test, and the
        // zeroed mass keeps it out of the body's mass sum.
        c.m_Shape = std::make_unique<btEmptyShape>();
        c.m_Mass = {};
    }
    // OverlapCallback finds the collider through this pointer, since for a compound it is given
    // the child shape.
    c.m_Shape->setUserPointer(&c);
    c.m_ShapeScale = scale;
    c.m_ShapeDirty = false;
}

void PhysicsWorld::MakeStatic(Collider& c) {
    Transform& t = c.transform();
    EnsureShape(c, t.lossyScale());
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.m_Shape.get());
    object->setWorldTransform(ToBt(t.TransformPoint(c.ShapeCenter()), t.rotation()));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (c.m_IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setUserIndex(c.m_IsTrigger ? StaticTrigger : StaticSolid);
    object->setUserPointer(&c);
    object->setFriction(kFriction);
    object->setRestitution(0.0f);
    // Asleep, so that Bullet skips it when refreshing bounding boxes; moves are followed here.
    object->forceActivationState(ISLAND_SLEEPING);
    m_Bullet->world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                       btBroadphaseProxy::AllFilter);
    c.m_Object = std::move(object);
    c.m_InWorld = true;
    // Recorded with the pose just used, so SyncTransforms reacts only to later moves.
    c.m_SeenVersion = t.version();
    c.m_SeenParent = t.parent();
    c.m_StaticSlot = int32_t(m_Statics.size());
    m_Statics.push_back(&c);
    // Sleeping bodies close to the new collider must wake to notice it.
    WakeAround(*c.m_Object);
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& rb) {
    if (!rb.m_InWorld) return;
    WakeAround(*rb.m_Body);
    m_Bullet->world.removeRigidBody(rb.m_Body.get());
    rb.m_InWorld = false;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
    btRigidBody& b = *rb.m_Body;
    const bool kinematic = rb.m_IsKinematic;
    // setMassProps marks a massless body static, so the flags come after it.
    if (kinematic) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        b.setMassProps(rb.m_Mass, ToBt(rb.m_Inertia));
    }
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    if (kinematic) {
        // A kinematic body is kept from sleeping. When it turns dynamic, the branch below takes
        // this state off again, or the body could no longer fall asleep.
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.getActivationState() == DISABLE_DEACTIVATION) {
        b.forceActivationState(ACTIVE_TAG);
    }
    if (rb.m_BuiltKinematic && !kinematic) {
        // Bullet's kinematic velocity is only the last move; a released body starts at rest.
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.m_BuiltKinematic = kinematic;
    b.updateInertiaTensor();
    // addRigidBody gives a body the world's gravity unless this flag is set, so a body without
    // gravity needs the flag as well as the zero vector. Bullet turns the acceleration into a
    // force using the mass, which is why setMassProps has to come earlier.
    if (rb.m_UseGravity && !kinematic) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(m_Gravity));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // Gives the factor for one axis: 0 if it is frozen, 1 if it is free. Freezing only
    // FreezePositionY makes the linear factor (1, 0, 1), so forces and impulses leave the y speed
    // alone.
    const auto frozen = [&](RigidbodyConstraints axis) {
        return (rb.m_Constraints & axis) != RigidbodyConstraints::None ? 0.0f : 1.0f;
    };
    b.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX),
                                frozen(RigidbodyConstraints::FreezePositionY),
                                frozen(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                 frozen(RigidbodyConstraints::FreezeRotationY),
                                 frozen(RigidbodyConstraints::FreezeRotationZ)));
    b.setFriction(kFriction);
    b.setRestitution(0.0f);
    b.setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.setUserPointer(&rb);
    b.setUserIndex(kinematic ? KinematicBody : DynamicBody);
    // No step has a negative length, so the next UpdateDamping works out the factors again with
    // the present drag.
    rb.m_DampingStep = -1.0f;
}

void PhysicsWorld::Rebuild(Rigidbody& rb) {
    if (rb.m_World != this) return;
    RemoveFromWorld(rb);
    auto& bw = m_Bullet->world;
    Transform& t = rb.transform();
    const Vector3 tPos = t.position();
    const Quaternion tRot = t.rotation();
    const Quaternion inv = Quaternion::Inverse(tRot);
    // Keep simulating from the physics pose unless someone moved the transform since.
    Vector3 pos = tPos;
    Quaternion rot = tRot;
    // An interpolated transform shows a pose that differs from the simulated one. WriteTransform
    // stores the version it produces, so equal versions mean the last write came from here and the
    // simulated pose still counts.
    if (rb.m_Placed && rb.m_SeenVersion == t.version()) {
        pos = rb.m_CurrPos;
        rot = rb.m_CurrRot;
    }

    // A child moved elsewhere in the hierarchy may belong to another body (or none) now.
    for (auto* list : {&rb.m_Solids, &rb.m_Triggers}) {
        // The predicate also does the work: before it returns true it unlinks the collider and
        // queues it, so that the next round of Flush finds its owner. The climb in FindOwner comes
        // last because the first two tests settle the usual cases cheaply.
        std::erase_if(*list, [&](Collider* c) {
            const Transform& ct = c->transform();
            if (&ct == &t || ct.parent() == c->m_SeenParent || FindOwner(*c) == &rb) return false;
            if (c->m_Object && c->m_InWorld) bw.removeCollisionObject(c->m_Object.get());
            c->m_Object.reset();
            c->m_InWorld = false;
            c->m_Attached = nullptr;
            Queue(*c);
            return true;
        });
    }

    // Child poses are read against the transform as shown, which their own transforms follow.
    rb.m_HasChildColliders = false;
    MassSum sum;
    for (Collider* c : rb.m_Solids) {
        Transform& ct = c->transform();
        EnsureShape(*c, ct.lossyScale());
        // Only the rotation is undone, so the offset stays in world units with the scale already
        // in it. For an unrotated body at (10, 0, 0), a collider centre at (12, 1, 0) gives (2, 1,
        // 0).
        c->m_RelPos = inv * (ct.TransformPoint(c->ShapeCenter()) - tPos);
        c->m_RelRot = inv * ct.rotation();
        c->m_SeenParent = ct.parent();
        if (&ct != &t) rb.m_HasChildColliders = true;
        sum.Add(c->m_Mass.volume, c->m_Mass.centroid, c->m_Mass.inertia, c->m_RelPos, c->m_RelRot);
    }
    for (Collider* c : rb.m_Triggers) {
        Transform& ct = c->transform();
        const Vector3 scale = ct.lossyScale();
        // The object points at the shape that EnsureShape is about to replace, so it is dropped
        // first; PlaceTriggers makes a new one.
        if (c->m_Object && (c->m_ShapeDirty || c->m_ShapeScale != scale)) {
            if (c->m_InWorld) bw.removeCollisionObject(c->m_Object.get());
            c->m_Object.reset();
            c->m_InWorld = false;
        }
        EnsureShape(*c, scale);
        c->m_RelPos = inv * (ct.TransformPoint(c->ShapeCenter()) - tPos);
        c->m_RelRot = inv * ct.rotation();
        c->m_SeenParent = ct.parent();
        if (&ct != &t) rb.m_HasChildColliders = true;
    }

    // Mass spread evenly over the solid volume; principal axes become the body frame.
    const float mass = rb.m_Mass;
    btVector3 com(0, 0, 0);
    btMatrix3x3 principal = btMatrix3x3::getIdentity();
    // Used when no solid collider has volume, so that the body can still turn. It equals the
    // moment of a solid sphere of radius 0.5.
    btVector3 moments(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (sum.volume > 1e-12) {
        com = sum.moment / btScalar(sum.volume);
        // The sum was taken about the transform's origin, and subtracting the shift moves it to
        // the centroid. A custom centre of mass then adds the shift from the centroid to that
        // point. The step through the centroid is needed because the parallel axis rule only works
        // from there.
        btMatrix3x3 inertia = sum.inertia - MassSum::Shift(sum.volume, com);
        if (rb.m_HasCustomCom) {
            const btVector3 custom = ToBt(rb.m_CustomCom);
            inertia += MassSum::Shift(sum.volume, com - custom);
            com = custom;
        }
        // The sums assume a density of one: a mass of 10 over a volume of 2 multiplies the tensor
        // by 5.
        const btScalar density = btScalar(mass / sum.volume);
        inertia = inertia * btMatrix3x3(density, 0, 0, 0, density, 0, 0, 0, density);
        inertia.diagonalize(principal, btScalar(1e-7), 32);
        const btScalar top = std::max({inertia[0][0], inertia[1][1], inertia[2][2]});
        // A very thin shape can have a moment near zero about one axis, and a small push would
        // then spin it wildly. Moments are raised to at least a ten-thousandth of the largest: 2,
        // 2 and 0.0001 become 2, 2 and 0.0002.
        const btScalar floor = std::max(btScalar(1e-9), top * btScalar(1e-4));
        moments.setValue(std::max(inertia[0][0], floor), std::max(inertia[1][1], floor),
                         std::max(inertia[2][2], floor));
    } else if (rb.m_HasCustomCom) {
        com = ToBt(rb.m_CustomCom);
    }
    btQuaternion principalRot;
    principal.getRotation(principalRot);
    rb.m_Com = FromBt(com);
    rb.m_PrincipalRot = FromBt(principalRot).normalized();
    rb.m_Inertia = FromBt(moments);

    const btTransform frame = Bullet::Frame(rb);
    const btTransform frameInv = frame.inverse();
    std::unique_ptr<btCollisionShape> shape;
    btCollisionShape* used = nullptr;
    if (rb.m_Solids.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (const btTransform child =
                   frameInv * ToBt(rb.m_Solids[0]->m_RelPos, rb.m_Solids[0]->m_RelRot);
               rb.m_Solids.size() == 1 && child.getOrigin().length2() < 1e-12f &&
               std::abs(child.getRotation().getW()) > 1.0f - 1e-7f) {
        // One collider centred on the body frame: its own shape, without a compound around it.
        used = rb.m_Solids[0]->m_Shape.get();
    } else {
        // Children are added in the order of m_Solids, and ColliderAt depends on that to turn a
        // child index back into a collider.
        auto compound = std::make_unique<btCompoundShape>(true, int(rb.m_Solids.size()));
        for (Collider* c : rb.m_Solids)
            compound->addChildShape(frameInv * ToBt(c->m_RelPos, c->m_RelRot), c->m_Shape.get());
        shape = std::move(compound);
    }
    btRigidBody& b = *rb.m_Body;
    b.setCollisionShape(used ? used : shape.get());
    // The body was given its new shape on the line before, so the old compound can be freed here
    // without the body still pointing at it.
    rb.m_Shape = std::move(shape);
    // Must come before addRigidBody, which reads the collision flags and the gravity flag, and
    // whose pair filter reads the kind stored in the user index.
    ApplyBodySettings(rb);

    const btTransform placed = ToBt(pos, rot) * frame;
    b.setWorldTransform(placed);
    b.setInterpolationWorldTransform(placed);
    // Only the first placement sets the previous pose. A rebuild between steps leaves it alone, so
    // interpolation goes on smoothly.
    if (!rb.m_Placed) {
        rb.m_PrevPos = pos;
        rb.m_PrevRot = rot;
    }
    rb.m_CurrPos = pos;
    rb.m_CurrRot = rot;
    rb.m_Placed = true;
    rb.m_SeenVersion = t.version();
    rb.m_SeenScale = t.lossyScale();
    bw.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb.m_InWorld = true;
    if (!rb.m_IsKinematic) b.activate(true);
    PlaceTriggers(rb, pos, rot);
    RecordChildVersions(rb);
    WakeAround(b);
}

// Triggers are separate objects and not children of the compound, so Bullet doesn't carry them
// with the body. They have to be placed here whenever the body's pose changes.
void PhysicsWorld::PlaceTriggers(Rigidbody& rb, const Vector3& pos, const Quaternion& rot) {
    for (Collider* c : rb.m_Triggers) {
        if (!c->m_Object) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(c->m_Shape.get());
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setUserIndex(BodyTrigger);
            object->setUserPointer(c);
            // The world refreshes the boxes of active objects only, so a trigger that fell asleep
            // would keep the box of its old place.
            object->forceActivationState(DISABLE_DEACTIVATION);
            c->m_Object = std::move(object);
        }
        c->m_Object->setWorldTransform(ToBt(pos + rot * c->m_RelPos, rot * c->m_RelRot));
        if (!c->m_InWorld) {
            m_Bullet->world.addCollisionObject(c->m_Object.get(), btBroadphaseProxy::DefaultFilter,
                                               btBroadphaseProxy::AllFilter);
            c->m_InWorld = true;
        }
    }
}

void PhysicsWorld::SetBodyPose(Rigidbody& rb, const Vector3& pos, const Quaternion& rot) {
    btRigidBody& b = *rb.m_Body;
    const btTransform placed = ToBt(pos, rot) * Bullet::Frame(rb);
    // Wakes what is near the old place. The box is refreshed after the move, and the second call
    // then wakes what is near the new one.
    if (rb.m_InWorld) WakeAround(b);
    b.setWorldTransform(placed);
    b.setInterpolationWorldTransform(placed); // a teleport: no velocity from the jump
    // With both poses equal, Interpolate has nothing to blend and doesn't sweep the object across
    // the jump.
    rb.m_CurrPos = rb.m_PrevPos = pos;
    rb.m_CurrRot = rb.m_PrevRot = rot;
    if (rb.m_InWorld) {
        m_Bullet->world.updateSingleAabb(&b);
        if (!rb.m_IsKinematic) b.activate(true);
        WakeAround(b);
    }
    PlaceTriggers(rb, pos, rot);
}

void PhysicsWorld::WriteTransform(Rigidbody& rb, const Vector3& pos, const Quaternion& rot) {
    Transform& t = rb.transform();
    t.SetPositionAndRotation(pos, rot);
    // Marks this write as our own. Without it, SyncTransforms would take the new version for a
    // move made by hand and teleport the body. Child transforms follow their parent, so their
    // versions are recorded as well.
    rb.m_SeenVersion = t.version();
    if (rb.m_HasChildColliders) RecordChildVersions(rb);
}

void PhysicsWorld::RecordChildVersions(Rigidbody& rb) {
    // Reading the matrix settles the chain, so the next change below the body bumps the
    // child's version whichever transform it touches.
    const Transform* own = &rb.transform();
    for (auto* list : {&rb.m_Solids, &rb.m_Triggers}) {
        for (Collider* c : *list) {
            Transform& ct = c->transform();
            if (&ct == own) continue;
            (void)ct.localToWorldMatrix();
            c->m_SeenVersion = ct.version();
        }
    }
}

// Finds out how much a change below the body calls for. A new parent sends the collider back
// through Reassign, and a new scale rebuilds the body. A new relative pose rebuilds for a solid,
// whose place affects the mass and the compound, but only moves a trigger. The body's frame is
// read when the first changed child turns up, so an unchanged hierarchy costs little more than
// comparing versions.
void PhysicsWorld::CheckChildren(Rigidbody& rb) {
    Transform& t = rb.transform();
    bool rebuild = false;
    bool moved = false;
    Vector3 tPos;
    Quaternion inv;
    bool haveFrame = false;
    for (auto* list : {&rb.m_Solids, &rb.m_Triggers}) {
        const bool solids = list == &rb.m_Solids;
        for (Collider* c : *list) {
            Transform& ct = c->transform();
            if (&ct == &t || ct.version() == c->m_SeenVersion) continue;
            if (!haveFrame) {
                tPos = t.position();
                inv = Quaternion::Inverse(t.rotation());
                haveFrame = true;
            }
            const Vector3 relPos = inv * (ct.TransformPoint(c->ShapeCenter()) - tPos);
            const Quaternion relRot = inv * ct.rotation();
            c->m_SeenVersion = ct.version();
            if (ct.parent() != c->m_SeenParent) {
                Queue(*c); // moved elsewhere in the hierarchy: find its body again
            } else if (ct.lossyScale() != c->m_ShapeScale) {
                rebuild = true;
            } else if (!Near(relPos, c->m_RelPos) || !Near(relRot, c->m_RelRot)) {
                if (solids) rebuild = true;
                c->m_RelPos = relPos;
                c->m_RelRot = relRot;
                moved = true;
            }
        }
    }
    if (rebuild) {
        Queue(rb);
    } else if (moved) {
        // Uses the simulated pose, since the transform may be showing an interpolated one.
        PlaceTriggers(rb, rb.m_CurrPos, rb.m_CurrRot);
    }
}

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    // An object in the world already has a box in the broadphase. One that isn't there yet has its
    // box worked out from its shape and pose.
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        lo = proxy->m_aabbMin;
        hi = proxy->m_aabbMax;
    } else {
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    }
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    Bullet::Waker waker;
    m_Bullet->broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::UpdateDamping(Rigidbody& rb, float dt) {
    // The factors depend on the step length and cost two powers, so they are kept until dt changes
    // or ApplyBodySettings resets the marker.
    if (rb.m_DampingStep == dt) return;
    rb.m_Body->setDamping(DampingFactor(rb.m_Drag, dt), DampingFactor(rb.m_AngularDrag, dt));
    rb.m_DampingStep = dt;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    PreStep(dt);
    // Zero substeps makes Bullet advance by exactly dt in one go, without its own time
    // accumulator; the world's fixed step already does that job.
    m_Bullet->world.stepSimulation(dt, 0, dt);
    PostStep();
    m_Contacts->Update(m_Bullet->dispatcher);
}

// Static colliders follow their transforms and bodies moved by hand are teleported; the
// versions tell which moved. Queries do this too, so they see the scene as it is now.
void PhysicsWorld::SyncTransforms() {
    // The first flush gives queued objects their place in the simulation, so that the loops below
    // compare against current data. The one at the end applies what those loops queue.
    Flush();
    auto& bw = m_Bullet->world;
    m_Resized.clear();
    for (Collider* c : m_Statics) {
        Transform& t = c->transform();
        const uint64_t version = t.version();
        if (version == c->m_SeenVersion) continue;
        c->m_SeenVersion = version;
        if (t.lossyScale() != c->m_ShapeScale || t.parent() != c->m_SeenParent) {
            m_Resized.push_back(c); // reshaped, or perhaps under a rigidbody now
            continue;
        }
        btCollisionObject& o = *c->m_Object;
        WakeAround(o); // what rested on it at the old place
        o.setWorldTransform(ToBt(t.TransformPoint(c->ShapeCenter()), t.rotation()));
        bw.updateSingleAabb(&o);
        WakeAround(o);
    }
    for (Collider* c : m_Polled)
        if (c->SourceChanged()) m_Resized.push_back(c);
    for (Collider* c : m_Resized) {
        // The source can change while the scale stays the same, and without this mark EnsureShape
        // would reuse the old shape.
        c->m_ShapeDirty = true;
        Queue(*c);
    }

    for (Rigidbody* rb : m_Bodies) {
        if (!rb->m_InWorld) continue;
        Transform& t = rb->transform();
        if (t.version() != rb->m_SeenVersion) {
            if (t.lossyScale() != rb->m_SeenScale) {
                Queue(*rb); // the rebuild reshapes and takes the new pose
                continue;
            }
            SetBodyPose(*rb, t.position(), t.rotation());
            rb->m_SeenVersion = t.version();
            rb->m_ShowsCurrent = true;
        }
        if (rb->m_HasChildColliders) CheckChildren(*rb);
    }
    Flush();
}

void PhysicsWorld::PreStep(float dt) {
    SyncTransforms();
    for (Rigidbody* rb : m_Bodies) {
        if (!rb->m_InWorld) continue;
        btRigidBody& b = *rb->m_Body;
        // The last result becomes the start of the next blend. It must be saved before a requested
        // move or PostStep replaces it.
        rb->m_PrevPos = rb->m_CurrPos;
        rb->m_PrevRot = rb->m_CurrRot;
        if (rb->m_HasMovePosition || rb->m_HasMoveRotation) {
            // Either request may come alone; the missing half is taken from the current pose. Both
            // flags are then cleared, so a request lasts for one step.
            const Vector3 pos = rb->m_HasMovePosition ? rb->m_MoveTarget : rb->m_CurrPos;
            const Quaternion rot = rb->m_HasMoveRotation ? rb->m_MoveRotationTarget : rb->m_CurrRot;
            rb->m_HasMovePosition = rb->m_HasMoveRotation = false;
            if (rb->m_IsKinematic) {
                // Bullet derives the push velocity from the previous pose to this one.
                b.setWorldTransform(ToBt(pos, rot) * Bullet::Frame(*rb));
                PlaceTriggers(*rb, pos, rot);
            } else {
                SetBodyPose(*rb, pos, rot);
            }
        }
        // Read before the solver changes it, so a contact sees the speed at which a dynamic body
        // arrived. Bullet works out a kinematic body's velocity during the step, so PostStep reads
        // that one.
        if (!rb->m_IsKinematic) rb->m_ContactVelocity = FromBt(b.getLinearVelocity());
        UpdateDamping(*rb, dt);
    }
}

void PhysicsWorld::PostStep() {
    for (Rigidbody* rb : m_Bodies) {
        if (!rb->m_InWorld) continue;
        btRigidBody& b = *rb->m_Body;
        if (rb->m_IsKinematic) rb->m_ContactVelocity = FromBt(b.getLinearVelocity());
        const btTransform pose = b.getWorldTransform() * Bullet::Frame(*rb).inverse();
        const Vector3 pos = FromBt(pose.getOrigin());
        const Quaternion rot = FromBt(pose.getRotation());
        // A body that hasn't moved and is already shown where it is gets no write. This leaves its
        // transform's version alone, so a sleeping body causes no work further on.
        if (rb->m_ShowsCurrent && pos == rb->m_CurrPos && rot == rb->m_CurrRot) continue;
        rb->m_CurrPos = pos;
        rb->m_CurrRot = rot;
        WriteTransform(*rb, pos, rot);
        rb->m_ShowsCurrent = true;
        PlaceTriggers(*rb, pos, rot);
    }
}

void PhysicsWorld::Interpolate() {
    if (m_Interpolated.empty()) return;
    const float fixed = Time::fixedDeltaTime;
    // With a step of 0.02, a fixed time of 1.00 and a time of 1.005, ahead is 0.005 and alpha
    // 0.25. An interpolated body is then shown a quarter of the way from its previous pose to its
    // current one, up to one step behind the simulation.
    const float ahead = std::max(0.0f, float(Time::time - Time::fixedTime));
    const float alpha = fixed > 0.0f ? std::clamp(ahead / fixed, 0.0f, 1.0f) : 1.0f;
    for (Rigidbody* rb : m_Interpolated) {
        if (!rb->m_InWorld || !rb->m_Placed) continue;
        Vector3 pos = rb->m_CurrPos;
        Quaternion rot = rb->m_CurrRot;
        if (rb->m_Interpolation == RigidbodyInterpolation::Interpolate) {
            const bool still = rb->m_PrevPos == rb->m_CurrPos && rb->m_PrevRot == rb->m_CurrRot;
            // A body at rest is skipped only if its transform already shows the current pose. If
            // it doesn't, the code falls through and writes that pose once.
            if (still && rb->m_ShowsCurrent) continue;
            if (!still) {
                pos = Vector3::LerpUnclamped(rb->m_PrevPos, rb->m_CurrPos, alpha);
                rot = Quaternion::Slerp(rb->m_PrevRot, rb->m_CurrRot, alpha);
            }
        } else {
            const btRigidBody& b = *rb->m_Body;
            const Vector3 v = FromBt(b.getLinearVelocity());
            const Vector3 w = FromBt(b.getAngularVelocity());
            const bool still = !b.isActive() || (v == Vector3::zero() && w == Vector3::zero());
            if (still && rb->m_ShowsCurrent) continue;
            if (!still) {
                // The centre of mass moves in a straight line and the rotation turns about it, so
                // the transform's position is worked back from both. Moving the origin by v
                // instead would be wrong for a spinning body whose centre of mass lies elsewhere.
                const Vector3 com = rb->m_CurrPos + rb->m_CurrRot * rb->m_Com + v * ahead;
                rot = Quaternion::AngleAxis(w.magnitude() * ahead * Mathf::Rad2Deg, w) *
                      rb->m_CurrRot;
                pos = com - rot * rb->m_Com;
            }
        }
        WriteTransform(*rb, pos, rot);
        // Tells PostStep that it may not skip this body when an in-between pose is on show, even
        // if the simulated pose stays the same.
        rb->m_ShowsCurrent = pos == rb->m_CurrPos && rot == rb->m_CurrRot;
    }
}

// ---------------------------------------------------------------- settings and queries

void PhysicsWorld::SetGravity(const Vector3& value) {
    // Kept as well as passed on, because ApplyBodySettings reads it for bodies rebuilt later.
    m_Gravity = value;
    m_Bullet->world.setGravity(ToBt(value));
    // Bullet only updates awake bodies; every body gets it, and wakes to feel it.
    for (Rigidbody* rb : m_Bodies) {
        if (!rb->m_InWorld || rb->m_IsKinematic || !rb->m_UseGravity) continue;
        rb->m_Body->setGravity(ToBt(value));
        rb->m_Body->activate(true);
    }
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int child) {
    switch (KindOf(o)) {
    case DynamicBody:
    case KinematicBody: {
        const auto& solids = static_cast<const Rigidbody*>(o->getUserPointer())->m_Solids;
        // The child index follows the order of m_Solids. A body with one collider may use that
        // shape without a compound, and the index is then -1 or has another meaning, so the only
        // collider is the answer. With several colliders and no usable index the result is null,
        // which callers take as unknown.
        if (child >= 0 && child < int(solids.size())) return solids[child];
        return solids.size() == 1 ? solids[0] : nullptr;
    }
    case StaticSolid:
    case StaticTrigger:
    case BodyTrigger:
        return static_cast<Collider*>(o->getUserPointer());
    default:
        return nullptr;
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    // An ignored pair is listed on both colliders, so one empty list settles the question without
    // a lookup.
    if (a.m_IgnoredWith.empty() || b.m_IgnoredWith.empty()) return false;
    return m_Ignored.count(PairKey(a.GetInstanceID(), b.GetInstanceID())) != 0;
}

bool PhysicsWorld::Collides(const Collider& a, const Collider& b) const {
    return Physics::LayersCollide(a.gameObject().layer, b.gameObject().layer) && !IsIgnored(a, b);
}

bool PhysicsWorld::HasFilters() const {
    // When this is false, a step skips the walk over all contact points.
    return Physics::AnyLayerIgnored() || !m_Ignored.empty();
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
    if (ignore) {
        // Asking again for a setting that already holds ends here, which keeps each id in the two
        // lists once and avoids waking the bodies for nothing.
        if (!m_Ignored.insert(key).second) return;
        a.m_IgnoredWith.push_back(b.GetInstanceID());
        b.m_IgnoredWith.push_back(a.GetInstanceID());
    } else {
        if (m_Ignored.erase(key) == 0) return;
        std::erase(a.m_IgnoredWith, b.GetInstanceID());
        std::erase(b.m_IgnoredWith, a.GetInstanceID());
    }
    // Sleeping bodies would not notice the change.
    for (Collider* c : {&a, &b})
        if (c->m_Attached && c->m_Attached->m_InWorld && !c->m_Attached->m_IsKinematic)
            c->m_Attached->m_Body->activate(true);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask, bool hitTriggers) {
    SyncTransforms();
    const Vector3 dir = direction.normalized();
    // A direction that normalizes to zero has no ray to follow. The distance test is negated so
    // that NaN fails it along with zero and negative values.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    Bullet::RayCallback callback(layerMask, hitTriggers);
    m_Bullet->world.rayTest(from, to, callback);
    if (!callback.collider) return false;
    Collider& c = *callback.collider;
    hit.collider = &c;
    // The hit fraction is relative to the shortened ray: 0.25 of a length of 40 is a distance of
    // 10.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(callback.normal).normalized();
    // Null for a static collider; the transform then falls back to the collider's own.
    hit.rigidbody = c.m_Attached;
    hit.transform = c.m_Attached ? &c.m_Attached->transform() : &c.transform();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                                   int32_t layerMask, bool hitTriggers) {
    SyncTransforms();
    // A zero or negative radius becomes a tiny sphere, so such a query acts as a test of the
    // point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // A temporary object that isn't added to the world: contactTest only compares it with what is
    // there.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    Bullet::OverlapCallback callback(&query, layerMask, hitTriggers);
    m_Bullet->world.contactTest(&query, callback);
    std::vector<Collider*>& found = callback.found;
    // Sorting brings repeats of one collider together, as std::unique needs, and makes the order
    // independent of Bullet's traversal.
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // found is a reference into the callback, so without the move the vector would be copied.
    return std::move(found);
}

size_t PhysicsWorld::contactPairCount() const {
    return m_Contacts->pairCount();
}

} // namespace engine
