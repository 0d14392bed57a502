/*
 * Most calls here pass straight to PhysicsWorld::Current(), with queriesHitTriggers added to the
 * two queries. The layer collision matrix is handled in this class instead, as 32 rows of 32 bits
 * that are kept symmetric. PhysicsWorld reads the matrix through LayersCollide and uses the
 * s_AnyLayerIgnored flag to decide whether a step needs filtering.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(const Vector3& value) {
    PhysicsWorld::Current().SetGravity(value);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int32_t layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask,
                                           queriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              int32_t layerMask) {
    return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, queriesHitTriggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // For layers 8 and 9, bit1 is 0x100 and bit2 is 0x200: row 8 gets 0x200 and row 9 gets 0x100,
    // so either order of the layers gives the same answer.
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        s_LayerIgnore[layer1] |= bit2;
        s_LayerIgnore[layer2] |= bit1;
    } else {
        s_LayerIgnore[layer1] &= ~bit2;
        s_LayerIgnore[layer2] &= ~bit1;
    }
    // Worked out from all rows, because clearing one pair must not drop the flag while another is
    // still ignored.
    s_AnyLayerIgnored = false;
    for (uint32_t row : s_LayerIgnore)
        s_AnyLayerIgnored = s_AnyLayerIgnored || row != 0;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // LayersCollide masks its arguments with 31, so without this test layer 40 would be answered
    // as layer 8.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

void Physics::ResetLayerCollisionMatrix() {
    s_LayerIgnore.fill(0);
    s_AnyLayerIgnored = false;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Current().IsIgnored(a, b);
}

} // namespace engine
