#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

class Props;
class PropsSpawnArea;

// One piece of the endless background strip. Tiles are laid one after another along z; only
// the z of the size counts for that.
class LoopTile : public engine::Component {
public:
    engine::Vector3 m_TileSize;
    engine::Vector3 m_CenterOffset; // from the tile's position to its centre
    std::vector<engine::Ref<Props>> m_PropsPrefab;
    engine::Ref<PropsSpawnArea> m_PropsSpawnArea; // found among the children at creation
    engine::Ref<engine::GameObject> m_BasicTrunkPrefab;

    engine::GameObject* BasicTrunkPrefab() const { return m_BasicTrunkPrefab.get(); }
    PropsSpawnArea* PropSpawnArea() const { return m_PropsSpawnArea.get(); }
    engine::Vector3 TileSize() const { return m_TileSize; }
    engine::Vector3 CenterOffset() const { return m_CenterOffset; }
    engine::Vector3 TileCenter() const;

    // The distance between the centres of this tile and `other` laid next to it.
    float GetZDistanceFrom(const LoopTile& other) const;
    bool GetRandomBackgroundProp(Props*& p) const;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
