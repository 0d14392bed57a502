#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The background music: a looping source that plays while the player's sound is on and pauses,
// keeping its place, while it is off.
class BGMManager : public engine::Component {
public:
    // The music source (its clip and loop set in the scene).
    engine::Ref<engine::AudioSource> BGM;

    void PlayBGM();

protected:
    void OnEnable() override;
    void Update() override;
};
