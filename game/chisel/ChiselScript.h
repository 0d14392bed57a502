#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/chisel/Breaker.h"
#include "game/flow/GameState.h"

#include <cstdint>
#include <memory>

namespace engine {
class Collider;
class ParticleSystem;
class Sequence;
class Transform;
} // namespace engine
class ChiselColliderScript;
class CutParticlesScript;
class SectionScript;
class SpiralColliderTemp;
class SkinController;
class SpiralScrit;
class SpeedWaveScript;

// The player's chisel. The root slides forward along world +z at the chisel's speed; the
// blade (`Chisel`, a child) moves in the root's frame: sideways to follow the steering, down
// into the wood while the screen is held, back up when it is released. While the blade is down
// over a trunk section it grooves the section and the shaving curls into a spiral.
class ChiselScript : public Breaker {
public:
    // --- set on the chisel template ---
    engine::Ref<engine::GameObject> SpiralRef;
    engine::Ref<engine::GameObject> CoinRef;
    engine::Ref<CutParticlesScript> CutParticles;
    engine::Ref<engine::ParticleSystem> SpeedParticles;
    engine::Ref<engine::GameObject> Chisel;
    engine::Ref<engine::GameObject> SkinContainer;
    float BigSpiralLenght = 20.0f;
    float MaxDepth = 0.45f;
    float DefaultHeight = 0.5f;
    engine::Ref<engine::GameObject> FeverEffectRef;
    float FeverDuration = 5.0f;
    float FeverSpeed = 25.0f;
    engine::Ref<engine::GameObject> SpeedWaveRef;
    engine::Ref<engine::GameObject> SpeedTrailsRef;
    float IncreaseLenghtMultiplicator = 5.0f;
    float SpeedMin = 10.0f;
    float SpeedMax = 16.0f;
    float Acceleration = 0.6f;

    // --- run-time state ---
    float InvincibilityStopTime = 0.0f;
    engine::Ref<SpiralScrit> CurrentSpiral;
    engine::Vector3 InitPosition;
    engine::Vector3 InitEulerAngle;
    engine::Vector3 SmoothPosition;
    engine::Vector3 TargetEulerAngle;
    engine::Vector3 Velocity1;
    engine::Vector3 Velocity2;
    float ToleranceX = 0.2f;
    bool StopMoving = false;
    engine::Ref<engine::GameObject> FeverEffect;
    bool FeverON = false;
    float Speed = 0.0f;
    float TimerFever = 0.0f;
    float MultiplicatorSpiralLenght = 0.0f;
    float LenghtVibration = 0.0f;
    engine::Ref<engine::GameObject> CurrentSpeedTrails;
    engine::Ref<SpeedWaveScript> CurrentSpeedWave;
    engine::Ref<SectionScript> PreviousSection;
    engine::Ref<SectionScript> CurrentSection;
    bool ChiselIsDown = false;
    float TimerLockChiselUp = 0.0f;
    float TimerLockChiselDown = 0.0f;
    float TargetPositionX = 0.0f;
    float VelocityRefTargetPosX = 0.0f;
    bool MustStopFever = false;

    engine::Transform* ChiselTransform() const;
    // The game clock is below InvincibilityStopTime.
    bool InvincibilityON() const;

    // --- control ---
    void ChiselDown(float LockDelay);
    void ChiselDown() { ChiselDown(0.0f); }
    void SwipeDown() { ChiselDown(0.0f); }
    void ChiselUp(float LockDelay);
    void ChiselUp() { ChiselUp(0.0f); }
    void SwipeUp() { ChiselUp(0.0f); }
    void MoveForward(float Lenght);
    SectionScript* GetSectionToDig(float PosXref) const;
    bool IsReadyToDig(SectionScript* Section) const;
    bool IsDigging() const;

    float GetSpeed() const;
    void IncreaseSpeed();
    void AddToSpeed(float Value);
    void DecreaseSpeed(float Value);
    void SetSpeed(float NewSpeed);
    void ResetSpeed();

    void WrongDigging();
    void Stop();
    void Play();
    void ResetLocalPosition();
    // Back behind the fatal obstacle, in a fresh skin (the old one was shattered).
    void Revive(float pos);
    // The skin controller on the chisel's object, found when created.
    SkinController* GetSkinController() const;
    void SetSkinController(SkinController* value);
    void StartInvincibility(float _Duration);
    void StartInvincibility();

    // Hidden: the skin container at scale 0 and the blade's colliders off. Shown again after
    // Delay seconds (one frame at least) with a 0.25 s scale-up.
    void HideChisel();
    void ShowChisel(float Delay);

    void StartCutParticles();
    void StopCutParticles();
    bool IsParticlesPlaying() const;

    // --- spirals ---
    SpiralScrit* CreateSpiral();
    void FormSpiral(float Thickness, float Lenght);
    bool CheckIsBigSpiral();
    void BreakSpiral();
    void OnStrongerSpiral(SpiralScrit& _Spiral);
    void Thicker(SpiralScrit& _Spiral);
    void Perfect(engine::Vector3 _Pos);
    void CreateCoins(int32_t Count);
    void RemoveSpiral();
    // The temporary spiral trigger touched something (cohort "RemoveFrustrationFeatures").
    void OnBreakableEnter(engine::Collider& other);

    // --- collisions ---
    // The front trigger met something: an obstacle it cannot break makes the chisel crash.
    void OnFrontCollision(engine::Collider& _Collider);
    // Runs the break after Delay seconds: the spiral is let go, the skin shatters at Force,
    // the chisel is hidden and its blade put back at rest.
    void BreakChisel(float Delay, float Force);

    // A released spiral may spin as fast as rolling at any chisel speed asks.
    static constexpr float c_SpiralMaxAngularVelocity = 100.0f;

    // --- fever ---
    // A 3 s charge around the blade; its explosion starts the fever unless it is stopped first.
    void StartLoadingFever();
    void StopLoadingFever();
    void StartFever();
    // Back to normal at top speed; nothing when fever is off.
    void StopFever();
    bool IsFeverON() const { return FeverON; }
    void StartSpeedWave();
    void StopSpeedWave();
    void StartSpeedTrails();
    void StopSpeedTrails();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void GameStateChanged(GameState _NewGameState);
    float ClampSpeed(float value) const;
    // Step 15 of the frame: the blade follows SmoothPosition and TargetEulerAngle.
    void PlaceBlade(float dt);
    void Hop();
    void SetBladeCollidersEnabled(bool enabled);
    // Step 3 of the frame while fever is on: the gauge drains; once empty the fever ends, or,
    // in the middle of a cut, waits for the spiral's release.
    void FeverClock(float dt);

    engine::Ref<SpiralColliderTemp> m_TempSpiralCollider;
    engine::Ref<ChiselColliderScript> m_FrontCollider;
    engine::Ref<SkinController> m_SkinController;
    bool m_IsSpiralCollider = false;
    bool m_WrongDigMoreForgiving = false;
    bool m_StrongerSpiralFX = true;
    std::shared_ptr<engine::Sequence> tweenSeq;
    int32_t m_NbPerfectInARow = 0;
};
