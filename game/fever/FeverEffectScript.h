#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// The fever charge around the blade: converging rings and particles that thicken, and a camera
// shake that grows, for TimeForLoad seconds; then, unless the charge was stopped, an explosion
// that starts the fever.
class FeverEffectScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> LineCircleRef;
    engine::Ref<engine::ParticleSystem> ConvergingParticles;
    engine::Ref<engine::ParticleSystem> ElectricityExplosionParticles;
    float AdvanceTime = 0.5f;
    float FacteurAmplitudeCamera = 0.3f;
    float MinFrequency = 2.0f;
    float MaxFrequency = 8.0f;
    float MinEmission = 10.0f;
    float MaxEmission = 60.0f;

    engine::Coroutine ExplosionCoroutine;
    float Temps = 0.0f;
    float TimeForLoad = 3.0f;
    float LoadingFactor = 0.0f;
    float TempsCircle = 0.0f;
    bool Run = false;

    void StartLoadingEffect(float NewTimeForLoad);
    void StopLoadingEffect();
    void ExplosionEffect(float Delay);
    bool IsLoading() const { return Run; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateConvergingCircle();
    void Explode();
};
