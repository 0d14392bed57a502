/*
 * Plays one-shot sounds by creating a temporary object with an audio source for each call.
 * PlaySound asks GetClip for the clip, sets up the source and schedules the object's removal.
 */
#include "game/environment/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameScript.h"

void SoundManager::PlaySound(Sounds Sound, engine::Vector3 Position, float Volume, float Pitch) {
    GameScript* game = GameScript::Instance();
    // Tested before the object is created, so muted sounds cost nothing more. Without a GameScript
    // instance the sound still plays.
    if (game && !game->Sound()) return;
    engine::GameObject& player = engine::GameObject::Create("SoundPlayer");
    player.transform().SetPosition(Position);
    auto& source = player.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = GetClip(Sound);
    source.pitch = Pitch;
    source.volume = Volume;
    if (source.clip) source.Play();
    // Also runs when no clip was found, so the silent object does not stay behind. A clip should
    // end within this time, as its source goes with the object.
    engine::Destroy(player, c_PlayerLifeTime);
}

std::shared_ptr<engine::AudioClip> SoundManager::GetClip(Sounds Sound) const {
    switch (Sound) {
    case Sounds::FIREWORKS:
        return FireWorkClip;
    case Sounds::WALL_DESTRUCTION:
        return WallDestructionClip;
    case Sounds::SAW_DESTRUCTION:
        return SawDestructionClip;
    case Sounds::CHISEL_DESTRUCTION:
        return ChiselDestructionClip;
    case Sounds::VICTORY:
        return VictoryClip;
    case Sounds::LOOTBOX:
        return LootBoxClip;
    case Sounds::LOOTBOX_JACKPOT:
        return LootBoxJackpotClip;
    case Sounds::COIN:
        return CoinClip;
    case Sounds::WOOD_IMPACT_LIGHT:
        return LightWoodImpactClip;
    case Sounds::WOOD_IMPACT_MEDIUM:
        return MediumWoodImpactClip;
    case Sounds::WOOD_IMPACT_HEAVY:
        return HeavyWoodImpactClip;
    }
    // Reached by a number cast to Sounds that matches no case.
    return nullptr;
}
