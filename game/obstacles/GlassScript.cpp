/*
 * Shows one of two looks and shatters it when hit. Start fixes m_IsIce, and VisualInUse answers
 * from that flag, so the pane that was shown is the one that breaks. Break swaps the look,
 * disables the collider, throws the shards and the breaker apart, then reports the break to the
 * stats and to the OnBreak listeners.
 */
#include "game/obstacles/GlassScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/chisel/Breaker.h"
#include "game/obstacles/GlassVisual.h"
#include "game/obstacles/ObstacleStats.h"
#include "game/publisher/Kestrix.h"

using engine::Vector3;

void GlassScript::Start() {
    // A player in no cohort gets clear glass; a cohort of whatever name gets ice.
    m_IsIce = !Kestrix::GetPlayerCohort().empty();
    GlassVisual* inUse = VisualInUse();
    for (GlassVisual* visual : {m_Glass.get(), m_Ice.get()}) {
        if (!visual) continue;
        // The look not in use ends with both its objects hidden.
        visual->ShowIntact(visual == inUse);
        visual->ShowBroken(false);
    }
}

GlassVisual* GlassScript::VisualInUse() const {
    return m_IsIce ? m_Ice.get() : m_Glass.get();
}

void GlassScript::Break(Breaker& _Breaker) {
    GlassVisual* visual = VisualInUse();
    if (visual) {
        visual->ShowIntact(false);
        visual->ShowBroken(true);
    }
    if (m_Collider) m_Collider->SetEnabled(false);
    const Vector3 glass = transform().position();
    const Vector3 breaker = _Breaker.transform().position();
    const Vector3 away = (glass - breaker).normalized();
    if (visual)
        for (const engine::Ref<engine::Rigidbody>& partRef : visual->BrokenParts) {
            engine::Rigidbody* part = partRef.get();
            if (!part) continue;
            // Shards start from rest, so the impulse alone decides their flight.
            part->SetVelocity(Vector3::zero());
            part->AddForce(away * engine::Random::Range(30.0f, 60.0f), engine::ForceMode::Impulse);
        }
    if (auto* body = _Breaker.GetComponent<engine::Rigidbody>()) {
        // Clearing the velocity makes the bounce independent of the impact speed. A breaker
        // straight behind the pane leaves at 1 + 15 = 16, against the pane's forward axis.
        body->SetVelocity(Vector3::zero());
        body->AddForce((breaker - glass).normalized() - transform().forward() * 15.0f,
                       engine::ForceMode::VelocityChange);
    }
    _Breaker.gameObject().layer = c_BrokeGlassLayer;
    ObstacleStats::CountBreak("glass");
    Breaker::OnBreak.Invoke(_Breaker, *this);
}
