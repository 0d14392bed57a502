/*
 * Lays a strip of pooled tiles along z and, once a second, replaces a tile the camera has passed
 * with one at the far end. The level number picks the zone, and the zone's name picks the pools.
 * Entering IDLE clears the strip and lays a new one; after a zone change the old tiles first go
 * back to the pool of the zone they came from. Outside FINISH, IDLE and PLAY the checks keep
 * ticking but do nothing.
 */
#include "game/environment/BackgroundLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/RenderSettings.h"
#include "game/chisel/CameraScript.h"
#include "game/environment/LoopTile.h"
#include "game/environment/Props.h"
#include "game/environment/PropsSpawnArea.h"
#include "game/environment/ZoningData.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/Kestrix.h"
#include "game/utilities/PoolManager.h"

using engine::Vector3;
using OrvanePackages::Tech::PoolManager;

namespace {

// The tile pool is keyed by the bare zone name, so the suffix keeps the props out of it.
std::string PropsPool(const ZoningData& zone) {
    return zone.m_ZoneName + "_Props";
}

} // namespace

void BackgroundLoop::Awake() {
    m_LoopTiles.clear();
    m_LoopProps.clear();
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { OnGameStateChanged(s); });
    m_Camera = CameraScript::Instance();
    m_PoolManager = PoolManager::Instance();
    engine::RenderSettings::fogStartDistance = 100.0f;
    engine::RenderSettings::fogEndDistance = 150.0f;
}

void BackgroundLoop::OnDestroySpecific() {
    // The handler captures this, so it has to go before the object does, or a later state change
    // would call into a dead object.
    GameStateManager::OnGameStateChanged.Remove(this);
}

PoolManager* BackgroundLoop::Pools() {
    // The pool manager may come later in the scene than this manager.
    if (!m_PoolManager) m_PoolManager = PoolManager::Instance();
    return m_PoolManager.get();
}

ZoningData* BackgroundLoop::CurrentZone() {
    // Picks a zone only while none is set. A new level takes effect when DefineZoningLevel is
    // called, not here.
    if (!m_CurrentZone) DefineZoningLevel();
    return m_CurrentZone.get();
}

ZoningData* BackgroundLoop::NextZone() {
    if (m_ZoningDatas.empty()) return nullptr;
    // Wraps after the last zone: with three zones, index 2 gives 3 % 3 = 0.
    const size_t next = static_cast<size_t>(m_CurrentZoningIndex + 1) % m_ZoningDatas.size();
    return m_ZoningDatas[next].get();
}

ZoningData* BackgroundLoop::DefineZoningLevel() {
    if (m_ZoningDatas.empty()) return nullptr;
    if (Kestrix::GetPlayerCohort() == "ContreControlV1_5") {
        // This cohort stays in the first zone and reports nothing; the zone still has to be the
        // current one, or its strip would never be laid.
        if (!m_CurrentZone && m_ZoningDatas.front()) {
            m_CurrentZone = m_ZoningDatas.front();
            InitPool(*m_CurrentZone);
        }
        // The progress and the index are not touched on this path.
        return m_ZoningDatas.front().get();
    }

    LevelManagerScript* levels = LevelManagerScript::Instance();
    const int32_t k = (levels ? levels->CurrentLevel() : 1) - 1;
    // A zone of no level would divide by zero; one level per zone is the least that works.
    const int32_t M = std::max(1, m_ZoningMaxProgress);
    const int32_t zones = static_cast<int32_t>(m_ZoningDatas.size());
    // Levels count from 1, so k is zero-based. With M = 5 and three zones, level 12 gives k = 11,
    // progress 1 and index 2; level 16 gives k = 15, progress 0 and index 0 again.
    m_ZoningProgress = k % M;
    m_CurrentZoningIndex = (k / M) % zones;
    ZoningData* zone = m_ZoningDatas[m_CurrentZoningIndex].get();
    // Null when no zone was set yet: then OnZoningChanged is not raised, no previous zone is left
    // to clear, and the tracked event carries no properties.
    ZoningData* before = m_CurrentZone.get();
    // Set before OnZoningChanged is raised, so a listener asking for CurrentZone gets the new one.
    m_CurrentZone = zone;
    if (zone && zone != before) {
        m_PreviousZone = before;
        InitPool(*zone);
        Kestrix::EventProperties properties;
        if (k > M * zones && before) {
            properties["Zoning | id reached many time"] = zone->m_ZoneName;
        } else if (before) {
            OnZoningChanged.Invoke(*zone);
            properties["Zoning | id reached total"] = zone->m_ZoneName;
            properties["Zoning | id reached first time"] = zone->m_ZoneName;
        }
        Kestrix::TrackCustomEvent("Zoning", properties);
    }
    return m_CurrentZone.get();
}

void BackgroundLoop::InitPool(ZoningData& zone) {
    PoolManager* pools = Pools();
    LoopTile* tile = zone.m_Tile.get();
    if (!pools || !tile) return;
    pools->CreatePool(zone.m_ZoneName, &tile->gameObject(), 4, false);
    const std::string propsPool = PropsPool(zone);
    Props* prop = nullptr;
    // Without a prop template no prop pool is made here, which GenerateProps takes as a sign to
    // place nothing.
    if (!tile->GetRandomBackgroundProp(prop)) return;
    // Every call hands three more copies to the pool, so each new strip mixes the kinds again
    // (the props of a strip are destroyed with it, not given back).
    pools->CreatePool(propsPool, prop ? &prop->gameObject() : nullptr, 1, false);
    for (int i = 0; i < 3; ++i) {
        // Each pass picks anew, so the three copies may be of one kind or of several; a failed or
        // null pick adds none.
        if (!tile->GetRandomBackgroundProp(prop) || !prop) continue;
        engine::GameObject& copy = engine::Instantiate(prop->gameObject());
        pools->FreeInstance(propsPool, copy);
    }
}

void BackgroundLoop::OnGameStateChanged(GameState state) {
    m_IsChecking =
        state == GameState::FINISH || state == GameState::IDLE || state == GameState::PLAY;
    if (state != GameState::IDLE) return;
    if (ZoningData* previous = m_PreviousZone.get()) {
        // The standing tiles belong to the zone just left, so they are handed back to its pool
        // before that pool is released.
        ResetBackground(previous);
        if (PoolManager* pools = Pools()) {
            pools->ReleasePool(previous->m_ZoneName);
            pools->ReleasePool(PropsPool(*previous));
        }
        // From the next IDLE on, the tiles come from the current zone's pool and go back there,
        // until the zone changes again.
        m_PreviousZone = nullptr;
    } else {
        ResetBackground(CurrentZone());
    }
    Init();
}

// The zone given must be the one whose pool the tiles came from, since its name alone decides
// where they go.
void BackgroundLoop::ResetBackground(ZoningData* zone) {
    PoolManager* pools = Pools();
    for (const engine::Ref<LoopTile>& tile : m_LoopTiles)
        if (tile && zone && pools) pools->FreeInstance(zone->m_ZoneName, tile->gameObject());
    for (const engine::Ref<Props>& prop : m_LoopProps)
        if (prop) engine::Destroy(prop->gameObject());
    m_LoopTiles.clear();
    m_LoopProps.clear();
    if (m_Checking) StopCoroutine(m_Checking);
    m_Checking = {};
}

void BackgroundLoop::Init() {
    if (!m_WithBackground) return;
    ZoningData* zone = CurrentZone();
    if (!zone) return;
    InitPool(*zone);
    LoopTile* tile = AddAt(Vector3(-10.0f, -0.75f, -10.0f));
    // Up to five more tiles make a strip of six; a null tile ends it early. The first one gets no
    // prop, because only AddAfter places them.
    for (int i = 0; i < 5 && tile; ++i)
        tile = AddAfter(*tile);
    // Stopping a running loop first keeps the checks at one a second when Init is called without
    // ResetBackground.
    if (m_Checking) StopCoroutine(m_Checking);
    m_Checking = StartCoroutine(CheckEverySecond());
}

engine::Routine BackgroundLoop::CheckEverySecond() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        CheckIsTileOutOfSight();
    }
}

void BackgroundLoop::CheckIsTileOutOfSight() {
    if (!m_WithBackground || !m_IsChecking) return;
    if (!m_Camera) m_Camera = CameraScript::Instance();
    CameraScript* camera = m_Camera.get();
    if (!camera) return;
    const float cameraZ = camera->transform().position().z;
    if (!m_LoopTiles.empty()) {
        const LoopTile* first = m_LoopTiles.front().get();
        // A tile at z = -10 with a depth of 20 is passed once the camera is beyond z = 0. A dead
        // front entry also goes to Loop, which drops it. At most one tile is replaced in each
        // check.
        if (!first || cameraZ > first->transform().position().z + first->m_TileSize.z / 2.0f)
            Loop();
    }
    // A prop destroyed by someone else is dropped from the list without a pool to go back to.
    if (!m_LoopProps.empty() && !m_LoopProps.front()) m_LoopProps.erase(m_LoopProps.begin());
    if (!m_LoopProps.empty()) {
        Props* first = m_LoopProps.front().get();
        // Only the front prop is looked at, so one further back in the list waits its turn even if
        // the camera passed it sooner.
        if (cameraZ > first->transform().position().z + 5.0f) {
            ZoningData* zone = CurrentZone();
            PoolManager* pools = Pools();
            if (zone && pools) pools->FreeInstance(PropsPool(*zone), first->gameObject());
            m_LoopProps.erase(m_LoopProps.begin());
        }
    }
}

void BackgroundLoop::Loop() {
    if (m_LoopTiles.empty()) return;
    ZoningData* zone = CurrentZone();
    PoolManager* pools = Pools();
    // Given back before the next tile is asked for, so the pool has it available for the far end.
    if (LoopTile* first = m_LoopTiles.front().get(); first && zone && pools)
        pools->FreeInstance(zone->m_ZoneName, first->gameObject());
    m_LoopTiles.erase(m_LoopTiles.begin());
    // With no tile left there is nothing to attach the next one to, so the strip stays empty until
    // it is laid anew.
    if (m_LoopTiles.empty()) return;
    if (LoopTile* last = m_LoopTiles.back().get()) AddAfter(*last);
}

LoopTile* BackgroundLoop::AddAt(Vector3 position) {
    ZoningData* zone = CurrentZone();
    PoolManager* pools = Pools();
    if (!zone || !pools) return nullptr;
    engine::GameObject* instance = pools->GetInstance(zone->m_ZoneName);
    LoopTile* tile = instance ? instance->GetComponent<LoopTile>() : nullptr;
    if (!tile) return nullptr;
    tile->transform().SetPosition(position);
    // New tiles go to the back, which keeps the list in laying order: Loop takes the front as the
    // oldest and the back as the one to continue from.
    m_LoopTiles.emplace_back(tile);
    return tile;
}

LoopTile* BackgroundLoop::AddAfter(LoopTile& tile) {
    // Placed at zero for now, as the final position needs the offsets and spacing of both tiles.
    // The parameter refers to the component and not to a list entry, so it stays valid when the
    // list grows here.
    LoopTile* n = AddAt(Vector3::zero());
    if (!n) return nullptr;
    // With the old centre at z = 10, a distance of 20 and both offsets 2 in z, the new tile lands
    // at 10 + 20 - (2 + 2) / 2 = 28.
    n->transform().SetPosition(tile.TileCenter() + Vector3::forward() * tile.GetZDistanceFrom(*n) -
                               (tile.m_CenterOffset + n->m_CenterOffset) / 2.0f);
    GenerateProps(*n);
    return n;
}

void BackgroundLoop::GenerateProps(LoopTile& tile) {
    ZoningData* zone = CurrentZone();
    PoolManager* pools = Pools();
    // A zone whose tile has no prop template has no prop pool: nothing drifts by it.
    if (!zone || !pools || !pools->PoolExists(PropsPool(*zone))) return;
    // The range for a tile without a spawn area. Here xMin is the larger value, so the bounds are
    // put in order before the random pick.
    float xMin = -8.0f, xMax = -19.0f;
    if (const PropsSpawnArea* area = tile.PropSpawnArea()) {
        xMin = area->WidthMin();
        xMax = area->WidthMax();
    }
    engine::GameObject* instance = pools->GetInstance(PropsPool(*zone));
    Props* prop = instance ? instance->GetComponent<Props>() : nullptr;
    if (!prop) return;
    const Vector3 centre = tile.TileCenter();
    const float halfZ = tile.m_TileSize.z / 2.0f;
    // The instance may have been used before, so position, scale and speed are all set again. In z
    // it lands anywhere over the tile's depth: a centre at 30 and a depth of 20 give 20 to 40.
    prop->transform().SetPosition(
        Vector3(engine::Random::Range(std::min(xMin, xMax), std::max(xMin, xMax)), -0.75f,
                centre.z + engine::Random::Range(-halfZ, halfZ)));
    const float scale = engine::Random::Range(0.1f, 0.5f);
    prop->transform().SetLocalScale(Vector3(scale, scale, scale));
    prop->Speed = engine::Random::Range(2.0f, 3.5f);
    // Appended in laying order, so CheckIsTileOutOfSight finds the oldest prop at the front.
    m_LoopProps.emplace_back(prop);
}
