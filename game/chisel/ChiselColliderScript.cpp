/*
 * Forwards trigger hits to the listeners of OnFrontCollision, but only while the game state is
 * PLAY.
 */
#include "game/chisel/ChiselColliderScript.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameStateManager.h"

void ChiselColliderScript::Awake() {
    HisCollider = GetComponent<engine::Collider>();
    m_StateManager = GameStateManager::Instance();
}

void ChiselColliderScript::LateUpdate() {
    transform().SetRotation(engine::Quaternion::identity());
}

void ChiselColliderScript::OnTriggerEnter(engine::Collider& other) {
    // Awake may have found no manager yet, so the lookup is repeated; without one the hit is
    // dropped.
    if (!m_StateManager) m_StateManager = GameStateManager::Instance();
    if (m_StateManager && m_StateManager->CurrentState() == GameState::PLAY)
        OnFrontCollision.Invoke(other);
}
