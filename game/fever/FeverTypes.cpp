#include "game/fever/FeverTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/fever/FeverEffectScript.h"
#include "game/fever/FeverScript.h"
#include "game/fever/SpeedWaveScript.h"

void RegisterFeverTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<FeverScript>("FeverScript")
        .Field("MinimiseColor", &FeverScript::MinimiseColor)
        .Field("MaximiseColor", &FeverScript::MaximiseColor)
        .Field("SmoothTimePosition", &FeverScript::SmoothTimePosition)
        .Field("SmoothTimeColor", &FeverScript::SmoothTimeColor)
        .Field("SmoothTimeLoadingBar", &FeverScript::SmoothTimeLoadingBar)
        .Field("LogoImage", &FeverScript::LogoImage)
        .Field("LoadingBarBackground", &FeverScript::LoadingBarBackground)
        .Field("LoadingBar", &FeverScript::LoadingBar)
        .Field("BackGroundImages", &FeverScript::BackGroundImages)
        .Field("FeverClickEvent", &FeverScript::FeverClickEvent)
        .Method("FeverButtonClick", &FeverScript::FeverButtonClick)
        .Method("HideFever", &FeverScript::HideFever)
        .Method("ShowFever", &FeverScript::ShowFever);
    registry.AddComponent<FeverEffectScript>("FeverEffectScript")
        .Field("LineCircleRef", &FeverEffectScript::LineCircleRef)
        .Field("ConvergingParticles", &FeverEffectScript::ConvergingParticles)
        .Field("ElectricityExplosionParticles", &FeverEffectScript::ElectricityExplosionParticles)
        .Field("AdvanceTime", &FeverEffectScript::AdvanceTime)
        .Field("FacteurAmplitudeCamera", &FeverEffectScript::FacteurAmplitudeCamera)
        .Field("MinFrequency", &FeverEffectScript::MinFrequency)
        .Field("MaxFrequency", &FeverEffectScript::MaxFrequency)
        .Field("MinEmission", &FeverEffectScript::MinEmission)
        .Field("MaxEmission", &FeverEffectScript::MaxEmission);
    registry.AddComponent<SpeedWaveScript>("SpeedWaveScript")
        .Field("Particles", &SpeedWaveScript::Particles)
        .Field("Wave1", &SpeedWaveScript::Wave1)
        .Field("Wave2", &SpeedWaveScript::Wave2)
        .Field("Wave1Speed", &SpeedWaveScript::Wave1Speed)
        .Field("Wave2Speed", &SpeedWaveScript::Wave2Speed)
        .Field("Transparency", &SpeedWaveScript::Transparency);
}
