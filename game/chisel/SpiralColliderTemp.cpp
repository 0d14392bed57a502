#include "game/chisel/SpiralColliderTemp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/chisel/SpiralScrit.h"

void SpiralColliderTemp::Awake() {
    auto& capsule = gameObject().AddComponent<engine::CapsuleCollider>();
    capsule.SetIsTrigger(true);
    m_CapsuleCollider = &capsule;
    // A trigger only reports with a body on one side; a kinematic one pushes nothing.
    auto& body = gameObject().AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
}

engine::Vector3 SpiralColliderTemp::Center() const {
    return m_CapsuleCollider ? m_CapsuleCollider->center() : engine::Vector3::zero();
}

void SpiralColliderTemp::SetCenter(engine::Vector3 value) {
    if (m_CapsuleCollider) m_CapsuleCollider->SetCenter(value);
}

float SpiralColliderTemp::Radius() const {
    return m_CapsuleCollider ? m_CapsuleCollider->radius() : 0.0f;
}

void SpiralColliderTemp::SetRadius(float value) {
    if (m_CapsuleCollider) m_CapsuleCollider->SetRadius(value);
}

void SpiralColliderTemp::Init(SpiralScrit& spiral) {
    m_Spiral = &spiral;
}

void SpiralColliderTemp::UpdateCollider() {
    SpiralScrit* spiral = m_Spiral.get();
    if (!spiral) return;
    // The holder stays at the origin, so the centre is the spiral's world position.
    SetCenter(spiral->transform().position());
    SetRadius(spiral->GetRadius());
}

void SpiralColliderTemp::OnTriggerEnter(engine::Collider& other) {
    OnTempSpiralEnter.Invoke(other);
}
