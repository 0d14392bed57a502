/*
 * Releases the chest's pieces and pays its coins when something breaks it. Break asks the box
 * first and returns before touching anything if it cannot be opened, so a refused hit changes no
 * state. The listed objects are removed before the box starts its opening.
 */
#include "game/rewards/ChestScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameScript.h"
#include "game/rewards/IBox.h"
#include "game/rewards/RewardsStats.h"

// Looked up at each use rather than kept: the box is a component of another object, which a
// Ref to the object already follows.
IBox* ChestScript::Box() const {
    engine::GameObject* box = AssociateBox.get();
    return box ? box->GetComponent<IBox>() : nullptr;
}

void ChestScript::Break(Breaker&) {
    IBox* box = Box();
    if (!box || !box->Openable()) return;
    // Kinematic bodies ignore gravity and impacts; clearing the flag hands the pieces over to
    // physics.
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
        body->SetIsKinematic(false);
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(true);
    if (auto* particles = GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + CoinsTogive);
    RewardsStats::coinsBoxes += CoinsTogive;
    RemoveSomeObjects();
    box->PlayOpenable();
}

void ChestScript::RemoveSomeObjects() {
    for (const engine::Ref<engine::GameObject>& object : ObjectsToRemove)
        if (object) engine::Destroy(*object);
}
