/*
 * Fills the finish with loot boxes and reacts to what enters its gate. Awake makes the new line
 * the current one; if another held that role, it is switched off and its pattern is looked up by
 * name to be built again here. Both ways of choosing, by index and by name, end in the overload
 * that instantiates, which does nothing once the line has a pattern. At the gate, the chisel
 * brings on the finish state, while a spiral may be lifted away.
 */
#include "game/rewards/FinishLineScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Instantiate.h"
#include "game/chisel/ChiselColliderScript.h"
#include "game/chisel/EndOfTheRoadScript.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/ConstantAcceleration.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/ConfettiCanonScript.h"
#include "game/rewards/LootBoxPatternScript.h"

namespace {

// Without a game controller this is false, so spirals at the gate are lifted.
bool InFinishMode() {
    const GameScript* game = GameScript::Instance();
    return game && game->FinishMode;
}

} // namespace

void FinishLineScript::Awake() {
    if (FinishLineScript* previous = CurrentFinishLine.get(); previous && previous != this) {
        previous->DisableFinishLine();
        const LootBoxPatternScript* pattern = previous->CurrentPattern.get();
        CreateLootBoxes(pattern ? pattern->gameObject().name : std::string());
        // Must follow the creation of the boxes, as ResizeJackPot does nothing without a pattern.
        ResizeJackPot(3.0f);
    } else {
        CreateLootBoxes();
    }
    if (Kestrix::GetPlayerCohort() == "SkullHead")
        LootBoxPatterns.insert(LootBoxPatterns.end(), DeadlyLootBoxPatterns.begin(),
                               DeadlyLootBoxPatterns.end());
    CurrentFinishLine = this;
}

void FinishLineScript::Start() {
    // A trigger lets the chisel and the spirals through and reports them to OnTriggerEnter instead
    // of blocking them.
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetIsTrigger(true);
}

const std::vector<engine::Ref<engine::GameObject>>&
FinishLineScript::CurrentLootBoxPatterns() const {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    if (Kestrix::GetPlayerCohort() == "Chests" && levels && levels->IsLevelBonus())
        return GoldLootBoxPatterns;
    return LootBoxPatterns;
}

void FinishLineScript::CreateLootBoxes() {
    const auto& list = CurrentLootBoxPatterns();
    if (list.empty()) return; // content fault, reported by the asset check
    LevelManagerScript* levels = LevelManagerScript::Instance();
    // Level 1, or a missing level manager, always gets the first entry, so the order of the list
    // matters.
    const bool first = !levels || levels->CurrentLevel() == 1;
    const int32_t index = first ? 0 : engine::Random::Range(0, int32_t(list.size()));
    CreateLootBoxes(list[size_t(index)].get());
}

// The search covers the list that applies now; if it holds no template of that name, the usual
// choice is made instead.
void FinishLineScript::CreateLootBoxes(const std::string& Name) {
    for (const engine::Ref<engine::GameObject>& templ : CurrentLootBoxPatterns())
        if (templ && templ->name == Name) {
            CreateLootBoxes(templ.get());
            return;
        }
    CreateLootBoxes();
}

void FinishLineScript::CreateLootBoxes(engine::GameObject* LootBoxesRef) {
    if (CurrentPattern || !LootBoxesRef) return;
    engine::GameObject& copy = engine::Instantiate(*LootBoxesRef, &transform(), false);
    // The template's exact name is kept because a following finish line finds the same pattern by
    // comparing names.
    copy.name = LootBoxesRef->name;
    CurrentPattern = copy.GetComponent<LootBoxPatternScript>();
}

void FinishLineScript::ResizeJackPot(float Scale) {
    if (LootBoxPatternScript* pattern = CurrentPattern.get()) pattern->ResizeJackpot(Scale);
}

EndOfTheRoadScript* FinishLineScript::GetEndOfTheRoad() const {
    // The end of the road is a child of the finish element, beside the gate.
    engine::Transform* parent = transform().parent();
    engine::GameObject& root = parent ? parent->gameObject() : gameObject();
    return root.GetComponentInChildren<EndOfTheRoadScript>(true);
}

void FinishLineScript::DisableFinishLine() {
    SetEnabled(false);
    if (auto* end = GetEndOfTheRoad()) end->Stopped = true;
}

void FinishLineScript::EnableFinishLine() {
    SetEnabled(true);
    if (auto* end = GetEndOfTheRoad()) end->Stopped = false;
}

void FinishLineScript::FireConfettis() {
    // Searching from the parent also reaches cannons placed beside the gate, not just those under
    // it.
    engine::Transform* parent = transform().parent();
    engine::GameObject& root = parent ? parent->gameObject() : gameObject();
    for (ConfettiCanonScript* canon : root.GetComponentsInChildren<ConfettiCanonScript>(true))
        canon->Fire();
}

void FinishLineScript::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.GetComponent<ChiselColliderScript>()) {
        // Listeners run before the change to FINISH below, so they must not count on that state
        // being set yet.
        OnFinishLine.Invoke();
        if (GameStateManager* states = GameStateManager::Instance())
            states->ChangeState(GameState::FINISH);
    } else if (go.GetComponent<SpiralScrit>() && !InFinishMode()) {
        // Past the gate the spiral dropped is the one that must land on a box: one dropped
        // while still in the gate's volume would float away, the chisel stands still, and the
        // level would never end.
        auto& rise = go.AddComponent<ConstantAcceleration>();
        // Twice gravity, reversed: with a gravity of -10 this is +20, so a body that gravity also
        // pulls down rises at a net +10.
        rise.Acceleration = engine::Physics::gravity() * -2.0f;
    }
}
