/*
 * Swaps a track element's placeholder children for one randomly drawn box pattern, all within
 * Awake. The cohort may first replace the three-row list, then the placeholders go, and last the
 * pattern is created as a child.
 */
#include "game/rewards/MiniLootBoxCreatorScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "game/publisher/Kestrix.h"

void MiniLootBoxCreatorScript::Awake() {
    if (Kestrix::GetPlayerCohort() == "OnlyOneRawLootBoxes")
        PatternsThreeRawRef = PatternsOneLargeRawRef;
    // Must come before creation, or the new pattern would be destroyed with the placeholders.
    RemoveMarks();
    // OneRaw wins when both flags are set, so a three-row element needs it switched off.
    if (OneRaw)
        CreateOneRawPattern();
    else if (ThreeRaw)
        CreateThreeRawPattern();
    else
        engine::Log::Error("You must select the number of raw, thx !");
}

void MiniLootBoxCreatorScript::RemoveMarks() {
    // The placeholders present now; the pattern made next is not among them.
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children)
        engine::Destroy(child->gameObject());
}

void MiniLootBoxCreatorScript::CreatePattern(
    const std::vector<engine::Ref<engine::GameObject>>& list) {
    if (list.empty()) return; // content fault, reported by the asset check
    engine::GameObject* templ = list[size_t(engine::Random::Range(0, int32_t(list.size())))].get();
    // An empty slot in the list creates nothing and leaves CurrentPattern as it was.
    if (!templ) return;
    CurrentPattern = &engine::Instantiate(*templ, &transform(), false);
}

void MiniLootBoxCreatorScript::CreateOneRawPattern() {
    CreatePattern(PatternsOneRawRef);
}

void MiniLootBoxCreatorScript::CreateThreeRawPattern() {
    CreatePattern(PatternsThreeRawRef);
}
