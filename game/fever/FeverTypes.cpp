/*
 * Registers the three fever components with the type registry, tying string names to member
 * pointers, some with an allowed range. Only settings, references and a few methods are listed;
 * running state such as FeverValue, Temps or LoadingFactor is left out.
 */
#include "game/fever/FeverTypes.h"

#include "engine/reflect/FieldRange.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/fever/FeverEffectScript.h"
#include "game/fever/FeverScript.h"
#include "game/fever/SpeedWaveScript.h"

void RegisterFeverTypes(engine::TypeRegistry& registry) {
    // The smooth times may be 0, which UpdateLoadingBar takes as an immediate resize.
    registry.AddComponent<FeverScript>("FeverScript")
        .Field("MinimiseColor", &FeverScript::MinimiseColor)
        .Field("MaximiseColor", &FeverScript::MaximiseColor)
        .Field("SmoothTimePosition", &FeverScript::SmoothTimePosition,
               engine::FieldRange::NonNegative())
        .Field("SmoothTimeColor", &FeverScript::SmoothTimeColor, engine::FieldRange::NonNegative())
        .Field("SmoothTimeLoadingBar", &FeverScript::SmoothTimeLoadingBar,
               engine::FieldRange::NonNegative())
        .Field("LogoImage", &FeverScript::LogoImage)
        .Field("LoadingBarBackground", &FeverScript::LoadingBarBackground)
        .Field("LoadingBar", &FeverScript::LoadingBar)
        .Field("BackGroundImages", &FeverScript::BackGroundImages)
        .Field("FeverClickEvent", &FeverScript::FeverClickEvent)
        .Method("FeverButtonClick", &FeverScript::FeverButtonClick)
        .Method("HideFever", &FeverScript::HideFever)
        .Method("ShowFever", &FeverScript::ShowFever);
    // The 2.9 limit keeps TimeForLoad - AdvanceTime positive for the default load time of 3, with
    // 0.1 left; a shorter charge needs a smaller AdvanceTime. The frequencies must be above zero
    // because Update turns them into a ring period of 1 / f and makes no ring at zero.
    registry.AddComponent<FeverEffectScript>("FeverEffectScript")
        .Field("LineCircleRef", &FeverEffectScript::LineCircleRef)
        .Field("ConvergingParticles", &FeverEffectScript::ConvergingParticles)
        .Field("ElectricityExplosionParticles", &FeverEffectScript::ElectricityExplosionParticles)
        .Field("AdvanceTime", &FeverEffectScript::AdvanceTime, engine::FieldRange::Closed(0, 2.9))
        .Field("FacteurAmplitudeCamera", &FeverEffectScript::FacteurAmplitudeCamera)
        .Field("MinFrequency", &FeverEffectScript::MinFrequency, engine::FieldRange::Positive())
        .Field("MaxFrequency", &FeverEffectScript::MaxFrequency, engine::FieldRange::Positive())
        .Field("MinEmission", &FeverEffectScript::MinEmission, engine::FieldRange::NonNegative())
        .Field("MaxEmission", &FeverEffectScript::MaxEmission, engine::FieldRange::NonNegative());
    // The speeds carry no range because their sign sets the direction of spin: the defaults 180
    // and -240 turn the rings opposite ways. Transparency is the level Load fades both rings to.
    registry.AddComponent<SpeedWaveScript>("SpeedWaveScript")
        .Field("Particles", &SpeedWaveScript::Particles)
        .Field("Wave1", &SpeedWaveScript::Wave1)
        .Field("Wave2", &SpeedWaveScript::Wave2)
        .Field("Wave1Speed", &SpeedWaveScript::Wave1Speed)
        .Field("Wave2Speed", &SpeedWaveScript::Wave2Speed)
        .Field("Transparency", &SpeedWaveScript::Transparency, engine::FieldRange::Closed(0, 1));
}
