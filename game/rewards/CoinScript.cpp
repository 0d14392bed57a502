/*
 * Pays for a collected coin first and animates it afterwards, so the credit does not depend on the
 * flight. A contact leads through the state test to RecoverCoin, which pays, hangs the coin under
 * the camera, starts the movements and leaves the object to a timed destroy. RecoverCoin itself
 * does not look at the game state, so a direct caller has to.
 */
#include "game/rewards/CoinScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/chisel/ChiselScript.h"
#include "game/environment/FxManager.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/rewards/RewardsStats.h"
#include "game/utilities/MyLib.h"

using engine::Vector3;

Vector3 CoinScript::CoinsTargetPoint(const engine::GameObject* target,
                                     const engine::Transform* space) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return space ? Vector3::zero() : Vector3::zero();
    Vector3 screen = target ? target->transform().position() : Vector3::zero();
    // The fixed depth replaces the target's own z, because ScreenToWorldPoint reads z as the
    // distance from the camera. Without a target the coin aims at screen point (0, 0).
    screen.z = CoinsTargetDepth;
    const Vector3 world = camera->ScreenToWorldPoint(screen);
    return space ? space->InverseTransformPoint(world) : world;
}

void CoinScript::Awake() {
    PathObjectScript::Awake();
    m_StateManager = GameStateManager::Instance();
}

void CoinScript::Start() {
    CoinsTarget = engine::GameObject::Find("CoinsTarget");
    if (!CoinMeshRenderer) CoinMeshRenderer = GetComponentInChildren<engine::MeshRenderer>();
    MyLib::StartConstantRotation(gameObject(), Vector3::up() * RotationSpeed);
}

void CoinScript::OnTriggerEnter(engine::Collider&) {
    GameStateManager* states = m_StateManager.get();
    // A missing state manager counts as not playing: the contact is ignored and the coin stays
    // unpaid.
    if (!states || states->CurrentState() != GameState::PLAY) return;
    RecoverCoin();
}

void CoinScript::RecoverCoin() {
    // A second contact in the same flight must not pay twice.
    if (m_Recovered) return;
    m_Recovered = true;
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + 1);
    ++RewardsStats::coinsTrack;
    LevelManagerScript* levels = LevelManagerScript::Instance();
    ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
    if (!chisel || !chisel->IsDigging()) VibrationsScript::Vibrate(HapticTypes::LightImpact, 0.05f);

    engine::GameObject& coin = gameObject();
    // The parent must change before the target is worked out, because the target is expressed in
    // the parent's space. Under the camera, the coin keeps heading for the counter while the
    // camera moves.
    if (engine::Transform* camera = MainCameraTransform()) coin.transform().SetParent(camera, true);
    // The coin spins no more while it flies: the flight is a straight line to the counter.
    MyLib::StopConstantRotation(coin);
    const Vector3 target = CoinsTargetPoint(CoinsTarget.get(), coin.transform().parent());
    MyLib::MoveObject(coin, target, coin.transform().parent(), 0.5f, 0.0f);
    MyLib::ScaleObject(coin, coin.transform().localScale() * 0.5f, 0.3f, 0.0f);
    // The mesh waits 1.2 s and vanishes over 0.1 s, so it is gone at about 1.3 s, ahead of the
    // object's destruction at 2 s.
    if (CoinMeshRenderer)
        engine::Tweens::Scale(CoinMeshRenderer->transform(), Vector3::zero(), 0.1f)
            ->SetDelay(1.2f)
            ->SetEase(engine::Ease::InBounce);
    CreateExplosionEffect();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Sounds::COIN, coin.transform().position(), 1.0f,
                         1.0f + engine::Random::Range(-0.005f, 0.005f));
    engine::Destroy(coin, 2.0f);
}

void CoinScript::CreateExplosionEffect() {
    if (FxManager* fx = FxManager::Instance())
        fx->CoinCollectFx(transform().position() + Vector3(0.0f, 0.5f, 0.0f));
}
