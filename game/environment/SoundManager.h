#pragma once

#include "engine/math/Vector3.h"
#include "game/environment/Sounds.h"
#include "game/flow/SingletonMB.h"

#include <memory>

namespace engine {
class AudioClip;
}

// The sound effects. Each sound plays on a player object of its own that lives 5 s, so sounds
// overlap freely; nothing plays while the player has switched sound off.
class SoundManager : public SingletonMB<SoundManager> {
public:
    std::shared_ptr<engine::AudioClip> FireWorkClip;
    std::shared_ptr<engine::AudioClip> WallDestructionClip;
    std::shared_ptr<engine::AudioClip> SawDestructionClip;
    std::shared_ptr<engine::AudioClip> ChiselDestructionClip;
    std::shared_ptr<engine::AudioClip> VictoryClip;
    std::shared_ptr<engine::AudioClip> LootBoxClip;
    std::shared_ptr<engine::AudioClip> LootBoxJackpotClip;
    std::shared_ptr<engine::AudioClip> CoinClip;
    std::shared_ptr<engine::AudioClip> LightWoodImpactClip;
    std::shared_ptr<engine::AudioClip> MediumWoodImpactClip;
    std::shared_ptr<engine::AudioClip> HeavyWoodImpactClip;

    void PlaySound(Sounds Sound, engine::Vector3 Position, float Volume, float Pitch);
    // Null for a value outside the enumeration or a clip not set.
    std::shared_ptr<engine::AudioClip> GetClip(Sounds Sound) const;

    static constexpr float c_PlayerLifeTime = 5.0f;

protected:
    bool ReceivesUpdates() const override { return false; }
};
