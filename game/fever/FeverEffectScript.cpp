/*
 * Runs the charge-up and the blast of a fever. StartLoadingEffect resets the clock, and Update
 * then drives rings, particle emission and camera shake from it until StopLoadingEffect. The blast
 * is a separate coroutine scheduled through ExplosionEffect, so reaching the end of the charge
 * does not itself trigger Explode. StopLoadingEffect cancels both.
 */
#include "game/fever/FeverEffectScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/rewards/CircleScript.h"

using engine::Vector3;

namespace {

// Clones the template just above the parent's origin and books its destruction after `life`
// seconds, which must outlast the animations set on it. Null without a template or when the copy
// carries no CircleScript.
CircleScript* MakeCircle(engine::GameObject* templ, engine::Transform& parent, float life) {
    if (!templ) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*templ, &parent, false);
    copy.transform().SetLocalPosition(Vector3(0.0f, 0.01f, 0.0f));
    engine::Destroy(copy, life);
    return copy.GetComponent<CircleScript>();
}

} // namespace

void FeverEffectScript::Awake() {
    if (ConvergingParticles) ConvergingParticles->Stop();
    if (ElectricityExplosionParticles) ElectricityExplosionParticles->Stop();
}

void FeverEffectScript::StartLoadingEffect(float NewTimeForLoad) {
    Run = true;
    Temps = 0.0f;
    TimeForLoad = NewTimeForLoad;
    LoadingFactor = 0.0f;
    if (ConvergingParticles) ConvergingParticles->Play();
}

void FeverEffectScript::StopLoadingEffect() {
    Run = false;
    if (ConvergingParticles) ConvergingParticles->Stop();
    StopCoroutine(ExplosionCoroutine);
}

void FeverEffectScript::ExplosionEffect(float Delay) {
    // The Ref is a parameter, not a capture, because captures would die with the temporary lambda
    // while the coroutine is still waiting. It is tested after the wait, as the component may be
    // gone by then.
    ExplosionCoroutine =
        StartCoroutine([](engine::Ref<FeverEffectScript> self, float delay) -> engine::Routine {
            co_await engine::WaitForSeconds{delay};
            if (self) self->Explode();
        }(this, Delay));
}

void FeverEffectScript::Explode() {
    if (CircleScript* circle = MakeCircle(LineCircleRef.get(), transform(), 3.0f)) {
        circle->SetRadius(0.0f);
        circle->SetWidth(0.0f);
        circle->SetTransparency(1.0f);
        circle->ChangeRadius(30.0f, 0.2f);
        circle->ChangeWidth(5.0f, 0.2f);
        circle->ChangeTransparency(0.0f, 0.2f);
    }
    if (ElectricityExplosionParticles) ElectricityExplosionParticles->Play();
    ChiselScript* chisel = GetComponentInParent<ChiselScript>();
    // Without a chisel among the parents, the level's own is used; with neither, the blast still
    // shows but starts no fever.
    if (!chisel)
        if (LevelManagerScript* levels = LevelManagerScript::Instance())
            chisel = levels->ChiselGroup();
    if (chisel) chisel->StartFever();
    if (CameraScript* camera = CameraScript::Instance())
        camera->ShakeCamera(0.5f, 1.0f, 20.0f, 0.05f);
}

void FeverEffectScript::CreateConvergingCircle() {
    if (CircleScript* circle = MakeCircle(LineCircleRef.get(), transform(), 2.0f)) {
        circle->SetRadius(10.0f);
        circle->SetWidth(0.0f);
        circle->SetTransparency(0.0f);
        circle->ChangeRadius(0.0f, 0.3f);
        circle->ChangeWidth(1.0f, 0.3f);
        circle->ChangeTransparency(1.0f, 0.3f);
    }
}

void FeverEffectScript::Update() {
    if (!Run) return;
    const Vector3 p = transform().position();
    // Height and rotation are pinned in world space, so a moving parent carries the effect only
    // along x and z.
    transform().SetPosition(Vector3(p.x, 0.05f, p.z));
    transform().SetEulerAngles(Vector3::zero());
    const float dt = engine::Time::deltaTime;
    Temps += dt;
    // Reaches 1 AdvanceTime seconds before the end: with 3 and 0.5, at 2.5 s. TimeForLoad must be
    // greater than AdvanceTime to keep the divisor positive.
    LoadingFactor = Temps / (TimeForLoad - AdvanceTime);
    if (LoadingFactor < 1.0f) {
        const float f = engine::Mathf::Lerp(MinFrequency, MaxFrequency, LoadingFactor);
        TempsCircle += dt;
        if (f > 0.0f && TempsCircle >= 1.0f / f) {
            // Taking off one period instead of zeroing keeps the remainder: at 2 rings a second,
            // 0.52 leaves 0.02 towards the next ring.
            TempsCircle -= 1.0f / f;
            CreateConvergingCircle();
        }
        if (ConvergingParticles)
            ConvergingParticles->rateOverTime =
                engine::Mathf::Lerp(MinEmission, MaxEmission, LoadingFactor);
    } else if (ConvergingParticles && ConvergingParticles->IsPlaying()) {
        ConvergingParticles->Stop();
    }
    // Measured against the full TimeForLoad, so the shake goes on growing after the rings stop;
    // halfway through, a factor of 0.3 gives 0.15.
    if (Temps < TimeForLoad)
        if (CameraScript* camera = CameraScript::Instance())
            camera->ShakeCamera(0.1f, FacteurAmplitudeCamera * Temps / TimeForLoad, 40.0f, 0.05f);
}
