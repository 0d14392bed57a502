#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// The game-facing physics calls. Gravity, queries and ignored pairs act on the current world's
// physics (created on first use); the layer collision matrix is a project setting shared by
// every world.
class Physics {
public:
    static constexpr int32_t AllLayers = -1;
    // Every layer but "Ignore Raycast" (2).
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);

    // Whether Raycast and OverlapSphere report trigger colliders.
    static inline bool queriesHitTriggers = true;

    static Vector3 gravity();
    // Takes effect at the next step and wakes every sleeping body.
    static void SetGravity(const Vector3& value);

    // The nearest collider on a layer of `layerMask` along the ray within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers);
    // Every collider on a layer of `layerMask` touching or inside the sphere, by instance id.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int32_t layerMask = AllLayers);

    // Layer collision matrix (layers 0..31). Ignoring a pair stops its contacts from the next
    // step on, including pairs already touching (they get their Exit).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Every pair collides again.
    static void ResetLayerCollisionMatrix();

    // Stops (or restores) contacts between two colliders of the current world. The setting
    // lasts until either collider is destroyed (disabling keeps it).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Used by the physics world: true when the matrix ignores any pair at all.
    static bool AnyLayerIgnored() { return s_AnyLayerIgnored; }
    static bool LayersCollide(int layer1, int layer2) {
        return ((s_LayerIgnore[layer1 & 31] >> (layer2 & 31)) & 1u) == 0;
    }

private:
    static inline std::array<uint32_t, 32> s_LayerIgnore{};
    static inline bool s_AnyLayerIgnored = false;
};

} // namespace engine
