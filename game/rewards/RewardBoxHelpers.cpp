/*
 * Each helper looks up its manager through Instance() at the moment of the call, so a scene
 * without a sound or effects manager just stays silent. The functions keep no state of their own.
 * WinAfter is the exception in its effect: it leaves the box's index in RewardsStats::finishBox,
 * which the run report reads later.
 */
#include "game/rewards/RewardBoxHelpers.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/FxManager.h"
#include "game/environment/SoundManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/Objective.h"
#include "game/rewards/IBox.h"
#include "game/rewards/LootBoxPatternScript.h"
#include "game/rewards/RewardsStats.h"

bool RewardBoxHelpers::ReactsNow(bool inFinishPattern) {
    if (!inFinishPattern) return true;
    GameStateManager* states = GameStateManager::Instance();
    return states && states->CurrentState() == GameState::FINISH;
}

void RewardBoxHelpers::PlayBoxSound(bool jackpot, bool deadly, engine::Vector3 position) {
    if (deadly && !jackpot) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(jackpot ? Sounds::LOOTBOX_JACKPOT : Sounds::LOOTBOX, position, 1.0f, 1.0f);
}

void RewardBoxHelpers::PlayCoinBurst(engine::Vector3 position, int32_t count) {
    if (FxManager* fx = FxManager::Instance())
        if (engine::ParticleSystem* burst = fx->CreateCoinGenerator(position, count)) burst->Play();
}

engine::Routine RewardBoxHelpers::WinAfter(engine::Component& box, float delay) {
    // The Ref is taken before the wait because the box may be destroyed during it; the `box`
    // parameter must not be used after the co_await.
    engine::Ref<engine::Component> self = &box;
    co_await engine::WaitForSeconds{delay};
    engine::Component* component = self.get();
    if (!component) co_return;
    GameStateManager* states = GameStateManager::Instance();
    // Once the level is in WIN, the index stored earlier stays, so a second box ending its wait
    // does not replace it.
    if (states && states->CurrentState() != GameState::WIN) {
        engine::Transform* parent = component->transform().parent();
        auto* pattern =
            parent ? parent->gameObject().GetComponent<LootBoxPatternScript>() : nullptr;
        // The dynamic_cast turns the component into the IBox side of the same object. A box with
        // no parent, or whose parent has no pattern script, gives -1.
        RewardsStats::finishBox = pattern ? pattern->IndexOf(dynamic_cast<IBox*>(component)) : -1;
    }
    // Raised after finishBox is stored, so that a listener already finds the index.
    Objective::NotifyWin.Invoke();
}
