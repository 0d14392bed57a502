#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

// The wood-chip emitters at the blade, one on each side of the cut.
class CutParticlesScript : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ParticlesRight;
    engine::Ref<engine::ParticleSystem> ParticlesLeft;
    bool Playing = false;
    // Kept for the designers' scenes; the emitters simulate in their own space.
    engine::Ref<engine::Transform> SimulationSpace;

    void StartParticles();
    void StopParticles();
    bool IsPlaying() const { return Playing; }

protected:
    void Start() override { StopParticles(); }
    bool ReceivesUpdates() const override { return true; }
};
