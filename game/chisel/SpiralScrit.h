#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/chisel/Breaker.h"

namespace engine {
class Collider;
struct Collision;
class MeshRenderer;
class Rigidbody;
} // namespace engine
class SectionScript;
class SpiralColliderTemp;
class SpiralMesh;

// One wood shaving. It hangs from the blade while the chisel carves, turning as it grows, so
// that its newest section stays at the bottom of the curl where the blade cuts; its radius
// follows an editor curve over the accumulated turn. Released, it becomes a rolling body.
class SpiralScrit : public Breaker {
public:
    // Raised when the spiral becomes big.
    engine::Event<SpiralScrit&> OnStrongerSpiral;
    // Radius of the curl in world units over the accumulated turn angle in degrees.
    engine::AnimationCurve RadiusByAngle{{0.0f, 0.3f}, {3600.0f, 1.5f}};
    // Largest angle step of one mesh section, in degrees.
    float MinResolutionInDeg = 10.0f;

    engine::Ref<SectionScript> Section;
    engine::Ref<SpiralMesh> SpiralMeshComponent;
    engine::Ref<engine::Rigidbody> SpiralRB;
    engine::Ref<engine::MeshRenderer> SpiralMeshRenderer;
    float Angle = 0.0f; // degrees
    engine::Vector3 InitPosition;

    bool IsBigSpiral() const { return m_IsBigSpiral; }
    // Becoming big raises the strength to 2 and OnStrongerSpiral; losing the mark keeps it.
    void SetIsBigSpiral(bool value);

    float GetRadius() const { return GetRadius(Angle); }
    float GetRadius(float AngleValue) const;
    // Of the last mesh section; 0 before the first.
    float GetCurrentThickness() const;
    float GetCurrentWidth() const;
    float GetTotalLenght() const;
    // Turns a carved length into mesh sections and turns the spiral with them.
    void AddToSpiral(float Lenght, float Width, float Thickness);
    SpiralColliderTemp* CreateTemporaryCollider();

protected:
    void Awake() override;
    void Start() override;
    bool ReceivesUpdates() const override { return false; }
    // Breaks an obstacle whose trigger it enters, when strong enough.
    void OnTriggerEnter(engine::Collider& other) override;
    // Knocks on wood: a trunk it lands on sounds the harder the faster it hits.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // A reward box it lands on or runs into plays (opens, or reacts without opening).
    void PlayBox(const engine::Collision& collision);

public:
private:
    bool m_IsBigSpiral = false;
};
