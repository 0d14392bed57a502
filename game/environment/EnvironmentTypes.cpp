#include "game/environment/EnvironmentTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/FxManager.h"
#include "game/environment/SoundManager.h"
#include "game/environment/ThemeManagerScript.h"

void RegisterEnvironmentTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<ThemeManagerScript>("ThemeManagerScript");
    registry.AddComponent<FxManager>("FxManager")
        .Field("m_CoinCollectRef", &FxManager::m_CoinCollectRef)
        .Field("m_CoinGenerator", &FxManager::m_CoinGenerator)
        .Field("m_BrokenWallRef", &FxManager::m_BrokenWallRef)
        .Field("m_BrickRef", &FxManager::m_BrickRef)
        .Field("m_PerfectRef", &FxManager::m_PerfectRef)
        .Field("m_PerfectSignRef", &FxManager::m_PerfectSignRef);
    registry.AddComponent<SoundManager>("SoundManager")
        .Field("FireWorkClip", &SoundManager::FireWorkClip)
        .Field("WallDestructionClip", &SoundManager::WallDestructionClip)
        .Field("SawDestructionClip", &SoundManager::SawDestructionClip)
        .Field("ChiselDestructionClip", &SoundManager::ChiselDestructionClip)
        .Field("VictoryClip", &SoundManager::VictoryClip)
        .Field("LootBoxClip", &SoundManager::LootBoxClip)
        .Field("LootBoxJackpotClip", &SoundManager::LootBoxJackpotClip)
        .Field("CoinClip", &SoundManager::CoinClip)
        .Field("LightWoodImpactClip", &SoundManager::LightWoodImpactClip)
        .Field("MediumWoodImpactClip", &SoundManager::MediumWoodImpactClip)
        .Field("HeavyWoodImpactClip", &SoundManager::HeavyWoodImpactClip);
}
