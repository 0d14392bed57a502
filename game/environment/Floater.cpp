/*
 * Floats a rigid body by applying forces at the corners of its mesh box. In each physics step the
 * world box gives the displaced volume and the total push, then the corners are moved to their
 * world places and weighted by depth, and those below Level receive their share of push and drag.
 * Deeper corners get more, which works against a tilt.
 */
#include "game/environment/Floater.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::Vector3;

namespace {

// A plain square loses the sign, and drag has to oppose motion both ways: -3 gives -9.
float SignedSquare(float v) {
    return v * v * (v < 0.0f ? -1.0f : v > 0.0f ? 1.0f : 0.0f);
}

} // namespace

bool Floater::Init() {
    // Read before the lookups, so a call that has just filled a gap still returns false and the
    // next one returns true.
    const bool complete = MF && MR && RB;
    if (!MF) MF = GetComponent<engine::MeshFilter>();
    if (!MR) MR = GetComponent<engine::MeshRenderer>();
    if (!RB) RB = GetComponent<engine::Rigidbody>();
    return complete;
}

void Floater::Start() {
    Init();
}

void Floater::InitBuoys() {
    for (int i = 0; i < 8; ++i)
        Buoys.emplace_back();
    // Gives the corners a real world position, so that the next pass measures displacement from
    // there and not from the default value.
    ProcessBuoys();
    for (Buoy& buoy : Buoys)
        buoy.PreviousPosition = buoy.WorldPosition;
    IsBuoyInit = true;
}

void Floater::CalculVariable() {
    const engine::Bounds box = MR->bounds();
    const Vector3 e = box.extents;
    const Vector3 s = box.size();
    // With Level 0, a centre at 0.5 and a half height of 1, the bottom is at -0.5 and the rate is
    // 0.5 / 2 = 0.25.
    ImmersionRate =
        e.y > 0.0f ? engine::Mathf::Clamp((Level - (box.center.y - e.y)) / (2.0f * e.y), 0.0f, 1.0f)
                   : (box.center.y < Level ? 1.0f : 0.0f);
    VolumeTotal = s.x * s.y * s.z;
    VolumeInWater = VolumeTotal * ImmersionRate;
    ArchimedesPush = -VolumeInWater * Density * engine::Physics::gravity().y;
}

void Floater::SetImmersionRate(float TargetImmersionRate) {
    // A flat or empty box has no volume to float with; the density stays as it was.
    if (VolumeTotal <= 0.0f || TargetImmersionRate <= 0.0f) return;
    // Needs VolumeTotal from CalculVariable. Mass 10, volume 5 and target 0.5 give density 4: the
    // submerged 2.5 then displaces a mass of 10, which balances the body.
    Density = RB->mass() / (VolumeTotal * TargetImmersionRate);
}

void Floater::ProcessBuoys() {
    if (Buoys.size() != 8 || !MF || !MF->sharedMesh) return;
    const Vector3 e = MF->sharedMesh->bounds().extents;
    static constexpr float c_Signs[8][3] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                            {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
    const engine::Transform& t = transform();
    float sum = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Buoy& buoy = Buoys[i];
        buoy.LocalPosition = Vector3(c_Signs[i][0] * e.x, c_Signs[i][1] * e.y, c_Signs[i][2] * e.z);
        buoy.PreviousPosition = buoy.WorldPosition;
        buoy.WorldPosition = t.TransformPoint(buoy.LocalPosition);
        buoy.Speed = buoy.WorldPosition - buoy.PreviousPosition;
        buoy.Depth = buoy.WorldPosition.y - Level;
        buoy.InWater = buoy.Depth < 0.0f;
        if (buoy.InWater) sum += buoy.Depth;
    }
    // Depth and sum are both negative, so the shares are positive and add up to 1: depths -1 and
    // -3 give 0.25 and 0.75.
    for (Buoy& buoy : Buoys)
        if (buoy.InWater) buoy.ForceFactor = buoy.Depth / sum;
}

void Floater::FixedUpdate() {
    if (!Init()) return;
    engine::Rigidbody& body = *RB;
    if (body.isKinematic()) return;
    if (!IsBuoyInit) InitBuoys();
    CalculVariable();
    if (ImmersionControl > 0.0f) SetImmersionRate(ImmersionControl);
    ProcessBuoys();
    const float fluid = VolumeInWater * Density;
    for (const Buoy& buoy : Buoys) {
        if (!buoy.InWater) continue;
        const Vector3 v = buoy.Speed;
        const Vector3 force = Vector3::up() * ArchimedesPush * buoy.ForceFactor -
                              v * fluid * LowViscosity * buoy.ForceFactor -
                              Vector3(SignedSquare(v.x), SignedSquare(v.y), SignedSquare(v.z)) *
                                  fluid * HighViscosity * buoy.ForceFactor;
        body.AddForceAtPosition(force, buoy.WorldPosition, engine::ForceMode::Force);
    }
}
