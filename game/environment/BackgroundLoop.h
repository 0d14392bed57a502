#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/flow/GameState.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>
#include <vector>

class CameraScript;
class LoopTile;
class Props;
class ZoningData;
namespace OrvanePackages::Tech {
class PoolManager;
}

// The endless scenery beside the track: tiles of the current zone laid along z and recycled
// behind the camera, with props drifting by. Levels go by zones of m_ZoningMaxProgress; the
// zone also gives the level manager its trunk section.
class BackgroundLoop : public SingletonMB<BackgroundLoop> {
public:
    static inline engine::Event<ZoningData&> OnZoningChanged;

    std::vector<engine::Ref<ZoningData>> m_ZoningDatas;
    int32_t m_ZoningMaxProgress = 5;
    bool m_WithBackground = true;
    engine::Ref<ZoningData> m_ForceZoningData; // kept for the designers; the game reads nothing

    ZoningData* CurrentZone();
    ZoningData* NextZone();
    ZoningData* PreviousZone() const { return m_PreviousZone.get(); }
    int32_t ZoningMaxProgress() const { return m_ZoningMaxProgress; }
    int32_t ZoningProgress() const { return m_ZoningProgress; }
    int32_t CurrentZoningIndex() const { return m_CurrentZoningIndex; }
    bool IsChecking() const { return m_IsChecking; }
    const std::vector<engine::Ref<LoopTile>>& LoopTiles() const { return m_LoopTiles; }
    const std::vector<engine::Ref<Props>>& LoopProps() const { return m_LoopProps; }

    // Makes the zone of the current level the current one and returns it (null without zones).
    ZoningData* DefineZoningLevel();
    void Init();
    void InitPool(ZoningData& zone);
    void ResetBackground(ZoningData* zone);
    LoopTile* AddAt(engine::Vector3 position);
    LoopTile* AddAfter(LoopTile& tile);
    void Loop();
    void GenerateProps(LoopTile& tile);
    void CheckIsTileOutOfSight();

protected:
    void Awake() override;
    void OnDestroySpecific() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void OnGameStateChanged(GameState state);
    engine::Routine CheckEverySecond();
    OrvanePackages::Tech::PoolManager* Pools();

    engine::Ref<ZoningData> m_CurrentZone;
    engine::Ref<ZoningData> m_PreviousZone;
    int32_t m_ZoningProgress = 0;
    int32_t m_CurrentZoningIndex = 0;
    std::vector<engine::Ref<LoopTile>> m_LoopTiles;
    std::vector<engine::Ref<Props>> m_LoopProps;
    engine::Ref<CameraScript> m_Camera;
    bool m_IsChecking = false;
    engine::Ref<OrvanePackages::Tech::PoolManager> m_PoolManager;
    engine::Coroutine m_Checking;
};
