#pragma once

#include "SoundBuffer.h"

#include <string_view>
#include <vector>

namespace soundgen {

struct SoundRecipe {
    std::string_view name;
    SoundBuffer (*render)();
};

// Every sound the game ships, by file name (without .wav).
const std::vector<SoundRecipe>& AllSounds();

SoundBuffer Coin();
SoundBuffer WoodImpactLight();
SoundBuffer WoodImpactMedium();
SoundBuffer WoodImpactHeavy();
SoundBuffer WallDestruction();
SoundBuffer SawDestruction();
SoundBuffer ChiselDestruction();
SoundBuffer Victory();
SoundBuffer Fireworks();
SoundBuffer Lootbox();
SoundBuffer LootboxJackpot();
SoundBuffer MusicLoop();

} // namespace soundgen
