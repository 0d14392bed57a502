#pragma once

#include "engine/core/Ref.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

// The try skin won on the reward wheel: which of the eight skins is tried and whether one is in
// use, with the skins and their broken twins in wheel order.
class TrySkinController : public SingletonMB<TrySkinController> {
public:
    engine::Ref<engine::GameObject> CatPrefab;
    engine::Ref<engine::GameObject> GlovePrefab;
    engine::Ref<engine::GameObject> SaltedFishPrefab;
    engine::Ref<engine::GameObject> LobsterPrefab;
    engine::Ref<engine::GameObject> ArrowPrefab;
    engine::Ref<engine::GameObject> ScissorsPrefab;
    engine::Ref<engine::GameObject> IronPrefab;
    engine::Ref<engine::GameObject> FlyingSaucerPrefab;
    std::vector<engine::Ref<engine::GameObject>> TryPrefabs;
    engine::Ref<engine::GameObject> CatBrokenPrefab;
    engine::Ref<engine::GameObject> GloveBrokenPrefab;
    engine::Ref<engine::GameObject> SaltedFishBrokenPrefab;
    engine::Ref<engine::GameObject> LobsterBrokenPrefab;
    engine::Ref<engine::GameObject> ArrowBrokenPrefab;
    engine::Ref<engine::GameObject> ScissorsBrokenPrefab;
    engine::Ref<engine::GameObject> IronBrokenPrefab;
    engine::Ref<engine::GameObject> FlyingSaucerBrokenPrefab;
    std::vector<engine::Ref<engine::GameObject>> TryPrefabBrokens;
    int32_t selectedPrefabIndex = 0; // 0..7
    bool IsTrySkin = false;

    // Null when the index is outside the lists or the template is not set.
    engine::GameObject* GetSelectedPrefab() const;
    engine::GameObject* GetSelectedBrokenPrefab() const;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
