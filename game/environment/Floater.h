#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
class Rigidbody;
} // namespace engine

// Buoyancy on a flat water surface at world height Level: eight sample points at the corners of
// the body's mesh box share an upward push in proportion to the submerged part of its box, and
// drag in proportion to their per-step displacement and its square damps the motion.
class Floater : public engine::Component {
public:
    struct Buoy {
        engine::Vector3 LocalPosition;
        engine::Vector3 WorldPosition;
        engine::Vector3 PreviousPosition;
        engine::Vector3 Speed; // displacement since the previous physics step
        bool InWater = false;
        float Depth = 0.0f; // world y - Level: negative under water
        float ForceFactor = 0.0f;
        bool IsInit = false;
    };

    float Level = 0.0f;
    float Density = 2.0f;
    float LowViscosity = 100.0f;
    float HighViscosity = 100.0f;
    // Above 0: the share of the box that should float under water; the density follows from it.
    float ImmersionControl = 0.0f;

    engine::Ref<engine::MeshFilter> MF;
    engine::Ref<engine::MeshRenderer> MR;
    engine::Ref<engine::Rigidbody> RB;
    std::vector<Buoy> Buoys;
    bool IsBuoyInit = false;
    float ArchimedesPush = 0.0f;
    float VolumeTotal = 0.0f;
    float VolumeInWater = 0.0f;
    float ImmersionRate = 0.0f;

    // True when all three parts are there (looked up again when one is missing).
    bool Init();
    void InitBuoys();
    void CalculVariable();
    void SetImmersionRate(float TargetImmersionRate);
    void ProcessBuoys();

protected:
    void Start() override;
    void FixedUpdate() override;
};
