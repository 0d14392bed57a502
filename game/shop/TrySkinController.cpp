/*
 * Gathers the skin templates and their broken twins into two lists and returns the entries that
 * selectedPrefabIndex picks. Awake copies the single fields, so they must be set before it runs.
 */
#include "game/shop/TrySkinController.h"

#include "engine/core/GameObject.h"

namespace {

engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int32_t index) {
    if (index < 0 || index >= int32_t(list.size())) return nullptr;
    return list[size_t(index)].get();
}

} // namespace

void TrySkinController::Awake() {
    // One index serves both lists, so their order must match: 2 gives SaltedFishPrefab and
    // SaltedFishBrokenPrefab.
    TryPrefabs = {CatPrefab,   GlovePrefab,    SaltedFishPrefab, LobsterPrefab,
                  ArrowPrefab, ScissorsPrefab, IronPrefab,       FlyingSaucerPrefab};
    TryPrefabBrokens = {CatBrokenPrefab,     GloveBrokenPrefab,       SaltedFishBrokenPrefab,
                        LobsterBrokenPrefab, ArrowBrokenPrefab,       ScissorsBrokenPrefab,
                        IronBrokenPrefab,    FlyingSaucerBrokenPrefab};
}

engine::GameObject* TrySkinController::GetSelectedPrefab() const {
    return At(TryPrefabs, selectedPrefabIndex);
}

engine::GameObject* TrySkinController::GetSelectedBrokenPrefab() const {
    return At(TryPrefabBrokens, selectedPrefabIndex);
}
