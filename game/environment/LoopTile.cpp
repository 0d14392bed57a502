/*
 * Answers layout questions about one background tile: its centre, its spacing to a neighbour, and
 * a random prop.
 */
#include "game/environment/LoopTile.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/environment/Props.h"
#include "game/environment/PropsSpawnArea.h"

void LoopTile::Awake() {
    m_PropsSpawnArea = GetComponentInChildren<PropsSpawnArea>(true);
}

engine::Vector3 LoopTile::TileCenter() const {
    return transform().position() + m_CenterOffset;
}

float LoopTile::GetZDistanceFrom(const LoopTile& other) const {
    // Half of each depth: tiles 20 and 30 deep lie 25 apart, centre to centre.
    return (m_TileSize.z + other.m_TileSize.z) / 2.0f;
}

bool LoopTile::GetRandomBackgroundProp(Props*& p) const {
    p = nullptr;
    if (m_PropsPrefab.empty()) return false;
    // The upper bound has to be exclusive, as size() itself is no valid index.
    p = m_PropsPrefab[engine::Random::Range(0, static_cast<int32_t>(m_PropsPrefab.size()))].get();
    return true;
}
