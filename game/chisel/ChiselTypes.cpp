/*
 * Tells the engine's type registry which chisel-side components exist and which of their members
 * can be reached by name. RegisterChiselTypes makes one chained entry per class: the type, with
 * its base where one is named, then fields as a string and a member pointer, some with an allowed
 * range, then methods. The strings are separate from the C++ identifiers, so renaming a member
 * leaves its registered name alone, while changing a string changes the name that users of the
 * registry must give.
 */
#include "game/chisel/ChiselTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Animator.h"
#include "game/chisel/Breaker.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/ChiselColliderScript.h"
#include "game/chisel/ChiselLivesManager.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/CutParticlesScript.h"
#include "game/chisel/EndOfTheRoadScript.h"
#include "game/chisel/HelpScript.h"
#include "game/chisel/HorizontalFieldOfViewScript.h"
#include "game/chisel/JoystickScript.h"
#include "game/chisel/MoveCameraBack.h"
#include "game/chisel/SpiralColliderTemp.h"
#include "game/chisel/SpiralMesh.h"
#include "game/chisel/SpiralScrit.h"
#include "game/chisel/TargetPositionMarkerScript.h"

// A member gets a registered name only through a Field or Method call here, so a new public member
// needs its own line if it is to be reached by name.
void RegisterChiselTypes(engine::TypeRegistry& registry) {
    // Breaker is entered ahead of ChiselScript and SpiralScrit, which both name it as their base;
    // keep a base first when adding derived types.
    registry.AddComponent<Breaker>("Breaker");
    // The run-time state, such as Speed and FeverON, is left out. ChiselDown and ChiselUp each
    // have an overload taking a float, so the casts pick the form without arguments, which passes
    // a lock delay of 0. At the default FeverDuration of 5 s the speed lines run for 4 s; at the
    // lower bound of 1 s they run for 0 s, and below it their time would be negative.
    registry.AddComponent<ChiselScript, Breaker>("ChiselScript")
        .Field("SpiralRef", &ChiselScript::SpiralRef)
        .Field("CoinRef", &ChiselScript::CoinRef)
        .Field("CutParticles", &ChiselScript::CutParticles)
        .Field("SpeedParticles", &ChiselScript::SpeedParticles)
        .Field("Chisel", &ChiselScript::Chisel)
        .Field("SkinContainer", &ChiselScript::SkinContainer)
        .Field("BigSpiralLenght", &ChiselScript::BigSpiralLenght, engine::FieldRange::NonNegative())
        .Field("MaxDepth", &ChiselScript::MaxDepth, engine::FieldRange::NonNegative())
        .Field("DefaultHeight", &ChiselScript::DefaultHeight)
        .Field("FeverEffectRef", &ChiselScript::FeverEffectRef)
        // The fever's speed lines run for FeverDuration - 1 s, and its gauge divides by it.
        .Field("FeverDuration", &ChiselScript::FeverDuration,
               engine::FieldRange{1.0, engine::FieldRange::Unbounded, true})
        .Field("FeverSpeed", &ChiselScript::FeverSpeed, engine::FieldRange::NonNegative())
        .Field("SpeedWaveRef", &ChiselScript::SpeedWaveRef)
        .Field("SpeedTrailsRef", &ChiselScript::SpeedTrailsRef)
        .Field("IncreaseLenghtMultiplicator", &ChiselScript::IncreaseLenghtMultiplicator)
        .Field("SpeedMin", &ChiselScript::SpeedMin, engine::FieldRange::NonNegative())
        .Field("SpeedMax", &ChiselScript::SpeedMax, engine::FieldRange::NonNegative())
        .Field("Acceleration", &ChiselScript::Acceleration, engine::FieldRange::NonNegative())
        .Method("ChiselDown", static_cast<void (ChiselScript::*)()>(&ChiselScript::ChiselDown))
        .Method("ChiselUp", static_cast<void (ChiselScript::*)()>(&ChiselScript::ChiselUp))
        .Method("SwipeDown", &ChiselScript::SwipeDown)
        .Method("SwipeUp", &ChiselScript::SwipeUp)
        .Method("CreateCoins", &ChiselScript::CreateCoins)
        .Method("RemoveSpiral", &ChiselScript::RemoveSpiral);
    // MinResolutionInDeg must be above zero, while RadiusByAngle may be exactly zero.
    registry.AddComponent<SpiralScrit, Breaker>("SpiralScrit")
        .Field("RadiusByAngle", &SpiralScrit::RadiusByAngle, engine::FieldRange::NonNegative())
        .Field("MinResolutionInDeg", &SpiralScrit::MinResolutionInDeg,
               engine::FieldRange::Positive());
    // This entry and the next two register a type name alone, with no field or method to reach
    // through it.
    registry.AddComponent<SpiralMesh>("SpiralMesh");
    registry.AddComponent<SpiralColliderTemp>("SpiralColliderTemp");
    registry.AddComponent<ChiselColliderScript>("ChiselColliderScript");
    registry.AddComponent<ChiselLivesManager>("ChiselLivesManager")
        .Field("Spacing", &ChiselLivesManager::Spacing)
        .Field("Offset", &ChiselLivesManager::Offset)
        .Field("Scale", &ChiselLivesManager::Scale)
        .Field("SmoothTimePositionXY", &ChiselLivesManager::SmoothTimePositionXY)
        .Field("SmoothTimePositionZ", &ChiselLivesManager::SmoothTimePositionZ)
        .Method("AddLife", &ChiselLivesManager::AddLife)
        .Method("UseLife", &ChiselLivesManager::UseLife);
    // Setting Stopped to true makes the trigger ignore the chisel, so the finish can be switched
    // off while its object stays.
    registry.AddComponent<EndOfTheRoadScript>("EndOfTheRoadScript")
        .Field("Stopped", &EndOfTheRoadScript::Stopped);
    // Playing is left out: StartParticles and StopParticles set it along with the emitters, and a
    // value written from outside would no longer match them.
    registry.AddComponent<CutParticlesScript>("CutParticlesScript")
        .Field("ParticlesRight", &CutParticlesScript::ParticlesRight)
        .Field("ParticlesLeft", &CutParticlesScript::ParticlesLeft)
        .Field("SimulationSpace", &CutParticlesScript::SimulationSpace)
        .Method("StartParticles", &CutParticlesScript::StartParticles)
        .Method("StopParticles", &CutParticlesScript::StopParticles);
    // The string SwipeUp names a field here, and InvokeSwipeUp the method beside it; on
    // ChiselScript the string SwipeUp names a method.
    registry.AddComponent<JoystickScript>("JoystickScript")
        .Field("AmplitudeFactor", &JoystickScript::AmplitudeFactor)
        .Field("ValueForSwipe", &JoystickScript::ValueForSwipe, engine::FieldRange::NonNegative())
        .Field("SwipeRight", &JoystickScript::SwipeRight)
        .Field("SwipeLeft", &JoystickScript::SwipeLeft)
        .Field("SwipeUp", &JoystickScript::SwipeUp)
        .Field("SwipeDown", &JoystickScript::SwipeDown)
        .Method("InvokeSwipeRight", &JoystickScript::InvokeSwipeRight)
        .Method("InvokeSwipeLeft", &JoystickScript::InvokeSwipeLeft)
        .Method("InvokeSwipeUp", &JoystickScript::InvokeSwipeUp)
        .Method("InvokeSwipeDown", &JoystickScript::InvokeSwipeDown);
    registry.AddComponent<TargetPositionMarkerScript>("TargetPositionMarkerScript")
        .Method("Show", &TargetPositionMarkerScript::Show)
        .Method("Hide", &TargetPositionMarkerScript::Hide)
        .Method("ShowCenter", &TargetPositionMarkerScript::ShowCenter)
        .Method("HideCenter", &TargetPositionMarkerScript::HideCenter);
    registry.AddComponent<CameraScript>("CameraScript")
        .Method("StopTracking", &CameraScript::StopTracking);
    // Both angles must lie strictly between 0 and 180 degrees: a perspective view at 0 has no
    // width, and at 180 the tangent of the half angle has no finite value.
    registry.AddComponent<HorizontalFieldOfViewScript>("HorizontalFieldOfViewScript")
        .Field("HorizontalFieldOfView", &HorizontalFieldOfViewScript::HorizontalFieldOfView,
               engine::FieldRange::Open(0, 180))
        .Field("MinVerticalFielOfView", &HorizontalFieldOfViewScript::MinVerticalFielOfView,
               engine::FieldRange::Open(0, 180))
        .Field("Zoom", &HorizontalFieldOfViewScript::Zoom);
    registry.AddComponent<MoveCameraBack>("MoveCameraBack")
        .Field("SmoothTime", &MoveCameraBack::SmoothTime, engine::FieldRange::NonNegative())
        .Field("Factor", &MoveCameraBack::Factor);
    // Both frequencies must be above zero because HelpScript divides by them when a hint starts:
    // 0.5 gives a period of 2 s, while 0 would give no finite one.
    registry.AddComponent<HelpScript>("HelpScript")
        .Field("Hand", &HelpScript::Hand)
        .Field("Finger", &HelpScript::Finger)
        .Field("Arrows", &HelpScript::Arrows)
        .Field("TutoText", &HelpScript::TutoText)
        .Field("FingerParticle", &HelpScript::FingerParticle)
        .Field("HoldHelpFrequence", &HelpScript::HoldHelpFrequence, engine::FieldRange::Positive())
        .Field("SwipeHelpFrequence", &HelpScript::SwipeHelpFrequence,
               engine::FieldRange::Positive());
}
