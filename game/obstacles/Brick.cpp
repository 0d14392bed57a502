/*
 * Ties a pooled brick's return to a timer: enabling it schedules a delayed call, while disabling
 * it outdates that call and stops the body, so the next use starts at rest. m_Activation links
 * each callback to the enabling that scheduled it.
 */
#include "game/obstacles/Brick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/environment/FxManager.h"
#include "game/utilities/PoolManager.h"

void Brick::Awake() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
}

void Brick::OnEnable() {
    // A brick taken again before its return keeps only the newest return.
    const uint64_t activation = ++m_Activation;
    engine::Ref<Brick> self = this;
    engine::Tweens::DelayedCall(c_LifeTime, [self, activation] {
        // Enabled (1), disabled (2) and enabled again (3), the brick ignores the timer that
        // carries 1 and goes back on the one that carries 3.
        if (!self || self->m_Activation != activation || !self->gameObject().activeSelf()) return;
        if (auto* pools = OrvanePackages::Tech::PoolManager::Instance())
            pools->FreeInstance(FxManager::c_BrickPool, self->gameObject());
    });
}

void Brick::OnDisable() {
    ++m_Activation;
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}
