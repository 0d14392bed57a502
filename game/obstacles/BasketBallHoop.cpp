/*
 * Pays coins and starts the animators, particles, vibration and sound when a spiral enters the
 * trigger. Awake gathers the effects that starting and stopping both walk through. AnimationRuning
 * links the two: once started, further entries do nothing until StopAllAnimations clears it, and
 * then the hoop can pay again.
 */
#include "game/obstacles/BasketBallHoop.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Animator.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/GameScript.h"

#include <string>

void BasketBallHoop::Awake() {
    Animators.clear();
    for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true))
        Animators.emplace_back(animator);
    Particles.clear();
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>(true))
        Particles.emplace_back(particles);
    // Written only here, so a later change of CoinsInside alters the payout but not the sign.
    if (engine::TextMesh* sign = SignText.get()) sign->text = std::to_string(CoinsInside);
}

void BasketBallHoop::OnTriggerEnter(engine::Collider& other) {
    // The collider may sit on a child of the spiral, so its parents are searched too.
    if (!other.GetComponentInParent<SpiralScrit>()) return;
    StartAllAnimations();
}

void BasketBallHoop::StartAllAnimations() {
    if (AnimationRuning) return;
    // Set before the payout so that two entries in a row add 10 coins, not 20.
    AnimationRuning = true;
    for (const engine::Ref<engine::Animator>& animator : Animators)
        if (animator) animator->SetTrigger("StartMainAnimation");
    for (const engine::Ref<engine::ParticleSystem>& particles : Particles)
        if (particles) particles->Play();
    VibrationsScript::Vibrate(HapticTypes::MediumImpact, 0.25f);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Sounds::LOOTBOX, transform().position(), 1.0f, 1.0f);
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + CoinsInside);
}

void BasketBallHoop::StopAllAnimations() {
    if (!AnimationRuning) return;
    AnimationRuning = false;
    for (const engine::Ref<engine::Animator>& animator : Animators)
        if (animator) animator->SetTrigger("ResetAnimation");
    for (const engine::Ref<engine::ParticleSystem>& particles : Particles)
        if (particles) particles->Stop();
}

void BasketBallHoop::Update() {
    // Desktop test keys.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) StartAllAnimations();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) StopAllAnimations();
}
