/*
 * Runs the chisel along the track and turns a held press into carving. In a frame, Update moves
 * the chisel, reads input, picks the section under the target x, records the groove, then creates
 * or breaks the spiral, and PlaceBlade comes last to ease the blade toward SmoothPosition and
 * TargetEulerAngle. Other methods mostly change those targets, not the blade itself. Carving in
 * FormSpiral raises speed, points and the fever charge, while BreakSpiral is where a grown spiral
 * is released and a fever that ran out during carving ends. Collisions come in through the front
 * collider and, in one cohort, a temporary collider around the spiral.
 */
#include "game/chisel/ChiselScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/CarvingStats.h"
#include "game/chisel/ChiselColliderScript.h"
#include "game/chisel/ChiselLivesManager.h"
#include "game/chisel/CutParticlesScript.h"
#include "game/chisel/HelpScript.h"
#include "game/chisel/JoystickScript.h"
#include "game/chisel/SpiralColliderTemp.h"
#include "game/chisel/SpiralMesh.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/Floater.h"
#include "game/environment/FxManager.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/fever/FeverEffectScript.h"
#include "game/fever/FeverScript.h"
#include "game/fever/FeverStats.h"
#include "game/fever/SpeedWaveScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/flow/Objective.h"
#include "game/flow/ScoreManager.h"
#include "game/obstacles/IBreakable.h"
#include "game/obstacles/ObstacleStats.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/MultiplicatorScript.h"
#include "game/rewards/RewardsStats.h"
#include "game/shop/Skin.h"
#include "game/shop/SkinController.h"
#include "game/track/LevelSections.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathObjectScript.h"
#include "game/track/PathScript.h"
#include "game/track/SectionScript.h"
#include "game/utilities/MyLib.h"
#include "game/utilities/TimeManager.h"

#include <cmath>

using engine::Vector3;

namespace {

bool CohortIs(const char* name) {
    return Kestrix::GetPlayerCohort() == name;
}

bool InFinishMode() {
    GameScript* game = GameScript::Instance();
    return game && game->FinishMode;
}

// With no manager the state reads as START, which keeps Update from running outside the
// ContreControlV1_2 cohort.
GameState CurrentState() {
    GameStateManager* states = GameStateManager::Instance();
    return states ? states->CurrentState() : GameState::START;
}

PathScript* CurrentPath() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    return levels ? levels->CurrentPath.get() : nullptr;
}

void PlayCoinBurst(Vector3 position, int32_t count) {
    if (FxManager* fx = FxManager::Instance())
        if (engine::ParticleSystem* burst = fx->CreateCoinGenerator(position, count)) burst->Play();
}

int32_t CurrentLevel() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    return levels ? levels->CurrentLevel() : 1;
}

// Worth 100 points times the level: 700 on level 7, and 100 when there is no level manager.
void ScoreObstacle() {
    if (ScoreManager* score = ScoreManager::Instance())
        score->SetCurrentScore(score->CurrentScore() + 100 * CurrentLevel());
}

// Euler angles read back from a rotation come in [0, 360); bring each within 180 degrees of
// the target so that a smooth-damp toward a small angle never spins the long way round.
Vector3 NearestEuler(Vector3 current, Vector3 target) {
    // Example: current 335 and target 25 differ by 50, so current becomes -25 and the damp covers
    // 50 degrees instead of 310.
    for (int i = 0; i < 3; ++i)
        current[i] = target[i] - engine::Mathf::DeltaAngle(current[i], target[i]);
    return current;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void ChiselScript::Awake() {
    // An empty, paused sequence, so tweenSeq holds something until Hop puts a real one in its
    // place.
    tweenSeq = engine::Tweens::Sequence();
    tweenSeq->SetAutoKill(false);
    tweenSeq->Pause();
    if (CohortIs("HigherMaxSpeed")) SpeedMax = 23.0f;
    // The overload without a duration sets the stop time to infinity, and the later 2-second call
    // in UseLife cannot shorten it.
    if (CohortIs("NoDeathCondition")) StartInvincibility();
    m_FrontCollider = GetComponentInChildren<ChiselColliderScript>(true);
    // Both subscriptions use this as their key, and OnDestroy removes them by the same key. The
    // game state event is static and outlives the chisel, so a handler left behind would call into
    // a destroyed object.
    if (ChiselColliderScript* front = m_FrontCollider.get())
        front->OnFrontCollision.Add(this, [this](engine::Collider& c) { OnFrontCollision(c); });
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { GameStateChanged(s); });
    m_SkinController = GetComponent<SkinController>();
    CarvingStats::Install();
    FeverStats::Install();
    RewardsStats::Install();
}

void ChiselScript::Start() {
    // One cohort turns on two things: the temporary collider around the spiral and the milder
    // penalty in WrongDigging. The answers are kept in members, so they stay as they were at
    // Start.
    m_IsSpiralCollider = CohortIs("RemoveFrustrationFeatures");
    m_WrongDigMoreForgiving = m_IsSpiralCollider;
    m_StrongerSpiralFX = !CohortIs("ContreControlV1_2");
    if (engine::Transform* blade = ChiselTransform()) {
        // The pose set up in the scene becomes the rest pose; lifting, resetting and the locked
        // lanes return to this angle.
        InitPosition = blade->localPosition();
        InitEulerAngle = blade->localEulerAngles();
    }
    SmoothPosition = InitPosition;
    TargetEulerAngle = InitEulerAngle;
    Speed = SpeedMin;
    ChiselUp(0.0f);
}

void ChiselScript::OnDestroy() {
    GameStateManager::OnGameStateChanged.Remove(this);
    if (ChiselColliderScript* front = m_FrontCollider.get()) front->OnFrontCollision.Remove(this);
    if (tweenSeq) tweenSeq->Kill();
}

// IDLE clears the carved length; PLAY ends the streak of perfects and has the level manager reset
// the chisel. Other states change nothing here.
void ChiselScript::GameStateChanged(GameState _NewGameState) {
    if (_NewGameState == GameState::IDLE) CarvingStats::carvedLength = 0.0f;
    if (_NewGameState != GameState::PLAY) return;
    m_NbPerfectInARow = 0;
    if (LevelManagerScript* levels = LevelManagerScript::Instance()) levels->ResetChisel();
}

engine::Transform* ChiselScript::ChiselTransform() const {
    return Chisel ? &Chisel->transform() : nullptr;
}

bool ChiselScript::InvincibilityON() const {
    return engine::Time::time < InvincibilityStopTime;
}

// ---------------------------------------------------------------- the frame

void ChiselScript::Update() {
    // Checked before the state test below, so the key also works while the chisel is idle.
    if (engine::Input::GetKeyDown(engine::KeyCode::J))
        if (LevelManagerScript* levels = LevelManagerScript::Instance()) levels->ReplayFinishLine();

    const GameState state = CurrentState();
    if (!(state == GameState::PLAY || state == GameState::FINISH || CohortIs("ContreControlV1_2")))
        return;
    engine::Transform* blade = ChiselTransform();
    if (!blade) return;
    const float dt = engine::Time::deltaTime;

    // FeverClock sets Strength itself. Outside fever it is cleared in each frame that gets this
    // far, so the value never outlasts the fever by more than the frame that ends it.
    if (FeverON)
        FeverClock(dt);
    else
        Strength = 0;

    // Runs before the section is chosen, so FormSpiral inside it works with the section and spiral
    // of the previous frame.
    if (!StopMoving) MoveForward(GetSpeed() * dt);

    // A held button asks again each frame, and ChiselDown refuses while the blade is down or
    // locked. After a forced lift the blade therefore goes back in by itself once the lock runs
    // out, without a new press.
    if (engine::Input::GetMouseButton(0) && !StopMoving) {
        ChiselDown(0.0f);
    } else if (engine::Input::GetMouseButtonUp(0) && !StopMoving) {
        ChiselUp(0.0f);
        // While carving, SmoothPosition.x is the lane centre but the target may have drifted from
        // it. Taking the centre over keeps the blade from sliding sideways as it lifts.
        TargetPositionX = SmoothPosition.x;
    }

    if (JoystickScript* joystick = JoystickScript::Instance.get())
        TargetPositionX += joystick->GetJoystick().x;
    // Held inside the path's limits before the section is looked up, so joystick input cannot pile
    // up beyond the edge.
    if (PathScript* path = CurrentPath()) {
        TargetPositionX = std::min(TargetPositionX, path->GetPosXmax());
        TargetPositionX = std::max(TargetPositionX, path->GetPosXmin());
    }
    if (TargetPositionX != 0.0f)
        if (HelpScript* help = HelpScript::Instance.get()) help->StopSwipeHelp();

    SmoothPosition = Vector3(TargetPositionX, SmoothPosition.y, SmoothPosition.z);

    // The two differ just in the frame of a change. ChiselUp also compares them, so both have to
    // be set before the lifts below.
    PreviousSection = CurrentSection;
    CurrentSection = GetSectionToDig(TargetPositionX);
    SectionScript* previous = PreviousSection.get();
    SectionScript* current = CurrentSection.get();
    const bool changed = previous != current;

    if (changed && ChiselIsDown) {
        const float bladeZ = blade->position().z;
        if (previous && !current) {
            if (bladeZ < previous->transform().position().z + previous->Lenght) {
                ChiselUp(0.1f); // left sideways before the end
            } else {
                // The blade ran over the far end while still down, which counts as a perfect
                // finish.
                Perfect(transform().position());
                previous->DetachEndExtremity(GetSpeed());
            }
        } else if (!previous && current) {
            // The blade may only enter a section at its near end.
            if (bladeZ > current->transform().position().z + 0.5f) ChiselUp(0.1f);
        } else if (previous->transform().position().x != current->transform().position().x) {
            // Both sections exist in this branch, as the two cases with a null were taken above.
            // Sections with the same x pass without a lift, so one spiral runs on across the
            // joint.
            ChiselUp(0.1f); // a lane change
        }
    }

    if (ChiselIsDown) {
        if (current) {
            // The blade is held on the lane centre at once, while the player's target drifts there
            // with a smoothing time of 1 second. GetSectionToDig reads the target, so a swipe
            // strong enough to beat that drift still leaves the lane.
            SmoothPosition.x = current->transform().position().x;
            TargetPositionX = engine::Mathf::SmoothDamp(TargetPositionX, SmoothPosition.x,
                                                        VelocityRefTargetPosX, 1.0f, dt);
        }
        // Sinking scales with speed: 0.05 units per second at speed 8, 0.1 at 16. It starts from
        // the -0.1 set by ChiselDown and ends at MaxDepth, which the last step may pass slightly.
        if (SmoothPosition.y > -MaxDepth) SmoothPosition.y -= 0.05f * (GetSpeed() * 0.125f) * dt;
        // The tilt fades toward flat by a share of what is left: at speed 8 the initial 25 degrees
        // fall at 7.5 degrees per second, then ever more slowly.
        TargetEulerAngle.x -= TargetEulerAngle.x * 0.3f * (GetSpeed() * 0.125f) * dt;
    }

    // Read after the forward move but before PlaceBlade, so the groove records where the blade is
    // and not where it is heading.
    const Vector3 bladePosition = blade->position();
    if (current && ChiselIsDown) current->AddDigPoint(bladePosition);

    // For a section starting at z 100, a blade arriving at 100.3 records its own position, and one
    // arriving at 104 a point 10 units higher. The far end is treated the same way for the section
    // being left.
    if (changed) {
        // Where the blade did not enter at the near end or leave at the far end, the groove
        // returns to the surface.
        const Vector3 above = bladePosition + Vector3(0.0f, 10.0f, 0.0f);
        if (current)
            current->AddDigPoint(
                bladePosition.z > current->transform().position().z + 0.5f ? above : bladePosition);
        if (previous)
            previous->AddDigPoint(bladePosition.z <
                                          previous->transform().position().z + previous->Lenght
                                      ? above
                                      : bladePosition);
    }

    // CurrentSpiral is the guard against a second spiral. If CreateSpiral returns null, the next
    // frame tries again.
    if (ChiselIsDown && IsReadyToDig(CurrentSection.get()) && !CurrentSpiral)
        CurrentSpiral = CreateSpiral();
    // A lift breaks the spiral in ChiselUp; this covers a blade that stays down while its section
    // ends with no other after it.
    if (CurrentSpiral && !CurrentSection) BreakSpiral();

    if (CurrentSpiral && !IsParticlesPlaying())
        StartCutParticles();
    else if (!CurrentSpiral && IsParticlesPlaying())
        StopCutParticles();

    // Comes after the steps that change the targets, so this frame's input already moves the
    // blade.
    PlaceBlade(dt);

    // Counted down at the end and tested with > 0, so ending a little below zero does no harm.
    if (TimerLockChiselDown > 0.0f) TimerLockChiselDown -= dt;
    if (TimerLockChiselUp > 0.0f) TimerLockChiselUp -= dt;
}

void ChiselScript::PlaceBlade(float dt) {
    engine::Transform* blade = ChiselTransform();
    const Vector3 local = blade->localPosition();
    if (CohortIs("LockedToPath")) {
        // Any sideways target beyond 1 unit picks an outer lane: 1.4 gives 3, 0.8 gives 0, -1.4
        // gives -3.
        const float lane =
            SmoothPosition.x > 1.0f ? 3.0f : (SmoothPosition.x < -1.0f ? -3.0f : 0.0f);
        const Vector3 next = Vector3::SmoothDamp(
            local, Vector3(lane, SmoothPosition.y, SmoothPosition.z), Velocity1, 0.05f, dt);
        blade->SetLocalPosition(next);
        // Rounding makes a sideways step of more than half a unit in one frame count as a lane
        // jump; the small steps at the end of the damping do not start a new hop.
        if (engine::Mathf::RoundToInt(next.x - local.x) != 0) Hop();
        TargetEulerAngle = InitEulerAngle;
    } else {
        blade->SetLocalPosition(Vector3::SmoothDamp(local, SmoothPosition, Velocity1, 0.05f, dt));
    }
    const Vector3 euler = NearestEuler(blade->localEulerAngles(), TargetEulerAngle);
    // The angles are read back from the transform in each frame, so they pass through NearestEuler
    // first. Velocity2 carries the turning speed on to the next frame.
    blade->SetLocalEulerAngles(Vector3::SmoothDamp(euler, TargetEulerAngle, Velocity2, 0.2f, dt));
}

void ChiselScript::Hop() {
    // Two running hops would both write the height, so the old one goes first.
    if (tweenSeq) tweenSeq->Kill();
    engine::Transform* blade = ChiselTransform();
    // The tween callbacks hold a Ref and test it, since the blade may be destroyed while the hop
    // still runs.
    engine::Ref<engine::Transform> bladeRef = blade;
    auto getY = [bladeRef]() { return bladeRef ? bladeRef->localPosition().y : 0.0f; };
    auto setY = [bladeRef](const float& y) {
        if (!bladeRef) return;
        Vector3 p = bladeRef->localPosition();
        p.y = y;
        bladeRef->SetLocalPosition(p);
    };
    tweenSeq = engine::Tweens::Sequence();
    // Up 5 units and back down, 0.05 seconds each way. The setter changes y alone, leaving x and z
    // to PlaceBlade.
    tweenSeq->Append(engine::Tweens::To<float>(getY, setY, DefaultHeight + 5.0f, 0.05f));
    tweenSeq->Append(engine::Tweens::To<float>(getY, setY, DefaultHeight, 0.05f));
    tweenSeq->SetTarget(&blade->gameObject());
    tweenSeq->OnComplete([this] { ChiselIsDown = engine::Input::GetMouseButtonDown(0); });
}

// ---------------------------------------------------------------- blade up and down

void ChiselScript::ChiselDown(float LockDelay) {
    // Each direction's LockDelay blocks the opposite one: the delay passed here holds off
    // ChiselUp, and the one passed to ChiselUp holds off this call.
    if (StopMoving || ChiselIsDown || TimerLockChiselUp > 0.0f) return;
    ChiselIsDown = true;
    TimerLockChiselDown = LockDelay;
    // The blade bites 0.1 below the surface at once, then sinks with the speed.
    SmoothPosition = Vector3(SmoothPosition.x, -0.1f, SmoothPosition.z);
    TargetEulerAngle = Vector3(25.0f, 0.0f, 0.0f);
}

void ChiselScript::ChiselUp(float LockDelay) {
    // Does nothing when the blade is already up, so several places may ask for a lift in the same
    // frame. The flag is cleared before BreakSpiral runs, which matters because BreakSpiral can
    // come back here through Stop.
    if (!ChiselIsDown || TimerLockChiselDown > 0.0f) return;
    ChiselIsDown = false;
    TimerLockChiselUp = LockDelay;
    SmoothPosition = Vector3(SmoothPosition.x, DefaultHeight, SmoothPosition.z);
    TargetEulerAngle = InitEulerAngle;
    engine::Transform* blade = ChiselTransform();
    const Vector3 bladePosition = blade ? blade->position() : Vector3::zero();
    // Brings the groove up to the surface within one section. When the section has just changed,
    // Update adds the closing point itself.
    if (PreviousSection && PreviousSection == CurrentSection)
        PreviousSection->AddDigPoint(bladePosition + Vector3(0.0f, 10.0f, 0.0f));
    BreakSpiral();
    // With a section starting at z 100 and 30 long, a lift beyond z 128 is perfect, provided
    // HaveEnd is set. Leaving sideways cannot count, as CurrentSection is null or another section
    // by then.
    if (SectionScript* section = CurrentSection.get()) {
        // Lifted within the last 2 units of a section that has an end piece.
        if (section->HaveEnd &&
            bladePosition.z > section->transform().position().z + section->Lenght - 2.0f)
            Perfect(transform().position());
    }
}

void ChiselScript::MoveForward(float Lenght) {
    // World space keeps the run along z even if the chisel object itself is turned.
    transform().Translate(Vector3(0.0f, 0.0f, Lenght), engine::Space::World);
    engine::Transform* blade = ChiselTransform();
    const Vector3 local = blade ? blade->localPosition() : Vector3::zero();
    // The blade's local y is negative in the wood: the shaving is as thick as the cut is deep.
    FormSpiral(-local.y, Lenght);
    // Tested after FormSpiral, which may have thrown the blade out and dropped the collider with
    // the spiral.
    if (m_TempSpiralCollider) m_TempSpiralCollider->UpdateCollider();
    // Follows the blade in x and z but stays at local height 0, so the particles do not sink with
    // the cut.
    if (CutParticles) CutParticles->transform().SetLocalPosition(Vector3(local.x, 0.0f, local.z));
    if (CurrentSpiral && blade)
        if (MultiplicatorScript* multiplicator = MultiplicatorScript::Instance.get()) {
            const Vector3 b = blade->position();
            multiplicator->transform().SetPosition(Vector3(b.x + 2.0f, b.y + 1.5f, b.z));
        }
}

// Picks the section nearest to a sideways position among those alongside the blade. It takes the
// wanted x and not the blade's own, so the choice leads the movement.
SectionScript* ChiselScript::GetSectionToDig(float PosXref) const {
    PathScript* path = CurrentPath();
    engine::Transform* blade = ChiselTransform();
    if (!path || !blade) return nullptr;
    const float bladeZ = blade->position().z;
    float best = 1000.0f;
    SectionScript* result = nullptr;
    for (const engine::Ref<PathElementScript>& element : path->PathElements) {
        if (!element) continue;
        for (const engine::Ref<SectionScript>& sectionRef : element->Sections) {
            SectionScript* section = sectionRef.get();
            if (!section) continue;
            const Vector3 p = section->transform().position();
            // A section becomes eligible 2 units before its near end, while IsReadyToDig waits
            // until the blade has reached it.
            if (bladeZ < p.z - 2.0f || bladeZ > p.z + section->Lenght) continue;
            // The distance from the target to the section's edge: negative inside it. The first
            // section in track order wins a tie.
            const float d = std::fabs(p.x - PosXref) - 0.5f * section->Width;
            if (d < best) {
                best = d;
                result = section;
            }
        }
    }
    // The target may miss the edge by up to 1 unit. For a section at x 3 and 2 wide, a target of
    // 1.5 gives 0.5 and is accepted; 0.5 gives 1.5 and returns null. With no candidate, best is
    // still 1000.
    return best > 1.0f ? nullptr : result;
}

// Stricter than GetSectionToDig: the blade itself, not the target, must be between the two ends,
// at or below the section's height and within ToleranceX of its centre. A lowered blade thus makes
// no spiral until it has really arrived.
bool ChiselScript::IsReadyToDig(SectionScript* Section) const {
    engine::Transform* blade = ChiselTransform();
    if (!Section || !blade) return false;
    const Vector3 b = blade->position();
    const Vector3 s = Section->transform().position();
    return b.z >= s.z && b.z <= s.z + Section->Lenght && b.y <= s.y &&
           std::fabs(b.x - s.x) <= ToleranceX;
}

bool ChiselScript::IsDigging() const {
    return ChiselIsDown && CurrentSpiral;
}

// ---------------------------------------------------------------- speed

float ChiselScript::ClampSpeed(float value) const {
    if (value < SpeedMin) return SpeedMin;
    if (value > SpeedMax) return SpeedMax;
    return value;
}

// Fever overrides Speed without the clamp, so FeverSpeed may lie above SpeedMax.
float ChiselScript::GetSpeed() const {
    return FeverON ? FeverSpeed : ClampSpeed(Speed);
}

// The speed changes start from GetSpeed, so during fever they start from FeverSpeed and are then
// clamped. Such a change is not felt: fever ignores Speed, and StopFever overwrites it with
// SpeedMax.
void ChiselScript::IncreaseSpeed() {
    Speed = ClampSpeed(GetSpeed() + Acceleration * engine::Time::deltaTime);
}

void ChiselScript::AddToSpeed(float Value) {
    Speed = ClampSpeed(GetSpeed() + Value);
}

void ChiselScript::DecreaseSpeed(float Value) {
    Speed = ClampSpeed(GetSpeed() - Value);
}

void ChiselScript::SetSpeed(float NewSpeed) {
    Speed = ClampSpeed(NewSpeed);
}

void ChiselScript::ResetSpeed() {
    Speed = SpeedMin;
}

// ---------------------------------------------------------------- state of the chisel

void ChiselScript::WrongDigging() {
    // Both branches lift first and brake second, so the spiral broken by the lift still flies off
    // at the speed before the penalty. The lift lock lasts 0.1 or 0.5 seconds; a held press lowers
    // the blade again after it.
    if (m_WrongDigMoreForgiving) {
        ChiselUp(0.1f);
        Speed = ClampSpeed(GetSpeed() - 0.5f);
        VibrationsScript::Vibrate(HapticTypes::MediumImpact);
    } else {
        ChiselUp(0.5f);
        Speed = ClampSpeed(GetSpeed() - 1.0f);
        VibrationsScript::Vibrate(HapticTypes::HeavyImpact);
    }
    if (CameraScript* camera = CameraScript::Instance()) {
        // 0.1 s of shaking, then a second of settling.
        camera->TimerVibrations = 1.1f;
        camera->SmoothTimeVibrations = 0.05f;
        camera->FrequenceVibrations = 20.0f;
        camera->AmplitudeVibrations = 0.4f;
    }
}

// In finish mode BreakSpiral calls this method again. That inner call finds CurrentSpiral already
// null, so the nesting ends there.
void ChiselScript::Stop() {
    StopMoving = true;
    BreakSpiral();
    ChiselUp(0.0f);
    if (SpeedParticles) SpeedParticles->Stop();
}

void ChiselScript::Play() {
    StopMoving = false;
}

// Puts the blade at its rest height and angle at once, without easing, and keeps the sideways
// position.
void ChiselScript::ResetLocalPosition() {
    SmoothPosition = Vector3(SmoothPosition.x, DefaultHeight, SmoothPosition.z);
    if (engine::Transform* blade = ChiselTransform()) {
        blade->SetLocalPosition(SmoothPosition);
        blade->SetLocalEulerAngles(InitEulerAngle);
    }
    TargetEulerAngle = InitEulerAngle;
    // Leftover damping speed would push the blade off the pose just set.
    Velocity1 = Vector3::zero();
    Velocity2 = Vector3::zero();
}

// Sets the chisel 1 unit past the given z, keeps x and y, and lets it move again with a freshly
// set skin.
void ChiselScript::Revive(float pos) {
    Vector3 p = transform().position();
    p.z = pos + 1.0f;
    transform().SetPosition(p);
    StopMoving = false;
    if (SkinController* skins = m_SkinController.get()) {
        skins->InitDefaultSkin();
        skins->RefreshSkin();
    }
}

SkinController* ChiselScript::GetSkinController() const {
    return m_SkinController.get();
}

void ChiselScript::SetSkinController(SkinController* value) {
    m_SkinController = value;
}

// Only ever extends: with the end at 13 seconds, a call for 2 seconds at time 10 leaves it at 13.
void ChiselScript::StartInvincibility(float _Duration) {
    InvincibilityStopTime = std::max(InvincibilityStopTime, float(engine::Time::time) + _Duration);
}

void ChiselScript::StartInvincibility() {
    InvincibilityStopTime = engine::Mathf::Infinity;
}

// Hides by scale, not by deactivating, so ShowChisel can grow the container back to full size.
void ChiselScript::HideChisel() {
    if (SkinContainer) SkinContainer->transform().SetLocalScale(Vector3::zero());
    SetBladeCollidersEnabled(false);
}

void ChiselScript::ShowChisel(float Delay) {
    engine::Ref<ChiselScript> self = this;
    StartCoroutine([](engine::Ref<ChiselScript> chisel, float delay) -> engine::Routine {
        // A wait always ends in a later frame: one frame at least, also for no delay.
        if (delay > 0.0f)
            co_await engine::WaitForSeconds{delay};
        else
            co_await engine::NextFrame{};
        if (!chisel) co_return;
        // SkinContainer is read after the wait, so this scales whichever container is in place by
        // then, such as a life that UseLife has just swapped in.
        if (chisel->SkinContainer)
            MyLib::ScaleObject(*chisel->SkinContainer, Vector3::one(), 0.25f, 0.0f);
        chisel->SetBladeCollidersEnabled(true);
    }(self, Delay));
}

// The blade's own collider and the one reporting front collisions are switched together, so a
// hidden chisel cannot report another crash.
void ChiselScript::SetBladeCollidersEnabled(bool enabled) {
    if (Chisel)
        if (auto* collider = Chisel->GetComponent<engine::Collider>())
            collider->SetEnabled(enabled);
    if (m_FrontCollider && m_FrontCollider->HisCollider)
        m_FrontCollider->HisCollider->SetEnabled(enabled);
}

void ChiselScript::StartCutParticles() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    // On bonus levels and in finish mode the request is dropped; Update then simply asks again in
    // the next frame with a spiral.
    if ((levels && levels->IsLevelBonus()) || InFinishMode()) return;
    if (CutParticles) CutParticles->StartParticles();
}

void ChiselScript::StopCutParticles() {
    if (CutParticles) CutParticles->StopParticles();
}

bool ChiselScript::IsParticlesPlaying() const {
    return CutParticles && CutParticles->IsPlaying();
}

// ---------------------------------------------------------------- spirals

SpiralScrit* ChiselScript::CreateSpiral() {
    if (CohortIs("SlowMotion") && InFinishMode())
        if (TimeManager* time = TimeManager::Instance()) time->StartSlowMotion(0.5f, 2.0f);
    engine::Transform* blade = ChiselTransform();
    if (!SpiralRef || !blade) return nullptr;
    // A child of the blade, so the spiral moves with it until BreakSpiral detaches it.
    engine::GameObject& copy = engine::Instantiate(*SpiralRef, blade, false);
    SpiralScrit* spiral = copy.GetComponent<SpiralScrit>();
    // Without the component nothing could grow or release the copy, so it is destroyed instead of
    // being left on the blade.
    if (!spiral) {
        engine::Log::Error("The spiral template has no SpiralScrit: ", SpiralRef->name);
        engine::Destroy(copy);
        return nullptr;
    }
    // It starts narrow across the trunk and widens when it becomes big.
    if (m_StrongerSpiralFX && !InFinishMode()) copy.transform().SetLocalScale(Vector3(0.3f, 1, 1));
    // Stays attached until BreakSpiral removes it, after its last size check.
    spiral->OnStrongerSpiral.Add(this, [this](SpiralScrit& s) { OnStrongerSpiral(s); });
    spiral->Section = CurrentSection;
    copy.transform().SetLocalPosition(Vector3::zero());
    VibrationsScript::Vibrate(HapticTypes::LightImpact);
    // One collider at most, in the cohort chosen at Start. What it touches goes to
    // OnBreakableEnter, so a spiral can break obstacles while it is still on the blade.
    if (!m_TempSpiralCollider && m_IsSpiralCollider) {
        m_TempSpiralCollider = spiral->CreateTemporaryCollider();
        m_TempSpiralCollider->OnTempSpiralEnter.Add(
            this, [this](engine::Collider& other) { OnBreakableEnter(other); });
    }
    ++CarvingStats::spiralsCreated;
    return spiral;
}

void ChiselScript::FormSpiral(float Thickness, float Lenght) {
    SpiralScrit* spiral = CurrentSpiral.get();
    SectionScript* section = CurrentSection.get();
    if (!spiral || !section) return;
    // A blade above the surface gives a negative thickness, which would be meaningless for the
    // ribbon, so it counts as 0.
    const float thickness = std::max(Thickness, 0.0f);
    // A blade that enters the wood already deeper than 0.2 is thrown out.
    if (thickness > 0.2f && spiral->GetTotalLenght() < 1.0f) {
        WrongDigging();
        // WrongDigging may have broken the spiral, so the local pointer must not be used past this
        // point.
        return;
    }
    // Comes before the new length is added, so a spiral that crosses BigSpiralLenght in this step
    // turns big at the next check.
    CheckIsBigSpiral();
    spiral->AddToSpiral(Lenght, section->Width, thickness);
    CarvingStats::carvedLength += Lenght;

    MultiplicatorSpiralLenght += Lenght;
    if (MultiplicatorSpiralLenght > IncreaseLenghtMultiplicator) {
        // Starts over from zero, so what lay beyond the threshold is not carried into the next
        // step.
        MultiplicatorSpiralLenght = 0.0f;
        if (MultiplicatorScript* multiplicator = MultiplicatorScript::Instance.get())
            multiplicator->AddToMultiplicator(1);
    }

    // The carving tick comes faster as the shaving grows: every 4 units at first, every unit
    // from 100 on.
    LenghtVibration += Lenght;
    // At length 50 the interval is 2.5 units, and (2.5 - 1) / 3 = 0.5 gives pitch 2 below. Lerp
    // holds the interval at 1 for longer spirals.
    const float interval = engine::Mathf::Lerp(4.0f, 1.0f, spiral->GetTotalLenght() / 100.0f);
    if (interval < LenghtVibration) {
        LenghtVibration = 0.0f;
        VibrationsScript::Vibrate(HapticTypes::LightImpact);
        // Higher as the ticks come faster: pitch 1 for a new spiral, 3 for a long one.
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound(Sounds::WOOD_IMPACT_LIGHT, transform().position(), 1.0f,
                             engine::Mathf::Lerp(3.0f, 1.0f, (interval - 1.0f) / 3.0f));
    }

    IncreaseSpeed();
    LevelManagerScript* levels = LevelManagerScript::Instance();
    // Length carved during fever earns points but does not count as recovered length.
    if (!FeverON && levels) levels->AddToRecoveredLenght(Lenght);
    if (GameScript* game = GameScript::Instance()) game->AddPoints(Lenght);

    // Not past the finish gate: a fever there would lay plain track after the finish element,
    // and the chisel would carve past the boxes onto it and never reach the end of the level.
    if (!FeverON && !InFinishMode() && spiral->GetTotalLenght() > 24.0f && levels &&
        levels->CurrentLevel() >= 4)
        StartLoadingFever();
}

// Works out the size anew on each call. During fever a spiral of any length is big, and so is one
// longer than BigSpiralLenght.
bool ChiselScript::CheckIsBigSpiral() {
    SpiralScrit* spiral = CurrentSpiral.get();
    if (!spiral) return false;
    spiral->SetIsBigSpiral(spiral->GetTotalLenght() > BigSpiralLenght || FeverON);
    return spiral->IsBigSpiral();
}

// Turns the spiral on the blade into a loose rolling body, then settles what depended on it:
// multiplicator, bonus coins, finish, fever. With no spiral it returns at once, so it may be
// called freely.
void ChiselScript::BreakSpiral() {
    SpiralScrit* spiral = CurrentSpiral.get();
    if (!spiral) return;
    if (m_TempSpiralCollider) {
        engine::Destroy(m_TempSpiralCollider->gameObject());
        m_TempSpiralCollider = nullptr;
    }
    SpiralMesh* mesh = spiral->SpiralMeshComponent.get();
    if (!mesh || mesh->Sections.size() < 2) {
        // Nothing worth dropping: a press released before the wood curled.
        engine::Destroy(spiral->gameObject());
        // This early way out leaves the multiplicator and the released count alone, so a short tap
        // does not cost the player the multiplicator.
        CurrentSpiral = nullptr;
        return;
    }
    engine::GameObject& go = spiral->gameObject();
    // Keeps the world pose, so the spiral stays where it was cut and no longer follows the blade.
    go.transform().SetParent(nullptr, true);

    // Still listening: a spiral that becomes big in this very frame widens as big ones do.
    const bool big = CheckIsBigSpiral();
    spiral->OnStrongerSpiral.Remove(this);
    // The destruction is delayed, so go and spiral stay usable for the rest of this method and for
    // the camera below.
    engine::Destroy(go, big ? 10.0f : 5.0f);
    go.layer = big ? 9 : 8;

    go.transform().Translate(Vector3(0.0f, spiral->GetCurrentThickness(), 0.0f),
                             engine::Space::World);

    auto& body = go.AddComponent<engine::Rigidbody>();
    // Mass follows length: 30 units weigh 6. The pushes below are velocity changes, so they do not
    // depend on it.
    body.SetMass(spiral->GetTotalLenght() * 0.2f);
    body.SetInterpolation(engine::RigidbodyInterpolation::Extrapolate);
    auto& collider = go.AddComponent<engine::MeshCollider>();
    collider.SetConvex(true);
    // The hull of the ribbon's kept extreme corners: ready at once however long the spiral.
    collider.SetSharedMesh(mesh->BuildHullMesh());
    spiral->SpiralRB = &body;
    // Rolling like a wheel at the chisel's speed takes about 17 rad/s, far over the default cap.
    body.SetMaxAngularVelocity(c_SpiralMaxAngularVelocity);
    // It jumps forward and rolls like a wheel at the chisel's speed.
    body.AddForce(Vector3(0.0f, 6.0f, GetSpeed() + 10.0f), engine::ForceMode::VelocityChange);
    // Speed divided by radius is the turning rate of a wheel that rolls without slipping: speed 8
    // and radius 0.5 give 16 rad/s.
    body.AddTorque(Vector3(GetSpeed() / spiral->GetRadius(), 0.0f, 0.0f),
                   engine::ForceMode::VelocityChange);
    // On a bonus level the spiral floats with the water's own density instead of sinking to a
    // set share of its box.
    if (LevelManagerScript* levels = LevelManagerScript::Instance();
        levels && levels->IsLevelBonus())
        if (Floater* floater = go.GetComponent<Floater>()) floater->ImmersionControl = 0.0f;

    MultiplicatorSpiralLenght = 0.0f;
    LenghtVibration = 0.0f;
    if (MultiplicatorScript* multiplicator = MultiplicatorScript::Instance.get())
        multiplicator->ResetMultiplicator();

    LevelManagerScript* levels = LevelManagerScript::Instance();
    if (levels && levels->IsLevelBonus()) {
        // One coin for 4 units of spiral: a length of 40 pays 10. The burst shows the same number
        // as is credited.
        const int coins = engine::Mathf::RoundToInt(spiral->GetTotalLenght() * 0.25f);
        PlayCoinBurst(transform().position() + Vector3(0.0f, 2.0f, 0.0f), coins);
        if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + coins);
    }

    ++CarvingStats::spiralsReleased;
    // Cleared before Stop below, which calls BreakSpiral again and must find nothing left to
    // break.
    CurrentSpiral = nullptr;

    // In finish mode the first released spiral ends the run: the camera follows it and the chisel
    // stops.
    if (InFinishMode()) {
        if (CameraScript* camera = CameraScript::Instance())
            camera->Track(&go.transform(), 0.5f, Vector3(0.0f, 0.0f, GetSpeed()));
        Stop();
    }

    // The charge lives off one unbroken spiral, so it is cancelled along with it.
    StopLoadingFever();
    // A fever whose time ran out while digging was left for this moment. The flag stays set until
    // StartFever clears it, which is harmless because StopFever returns when no fever is on.
    if (MustStopFever) StopFever();
}

void ChiselScript::OnStrongerSpiral(SpiralScrit& _Spiral) {
    // The same conditions decide the narrow start in CreateSpiral, so a spiral is widened here if
    // it began narrow.
    if (!m_StrongerSpiralFX || InFinishMode()) return;
    VibrationsScript::Vibrate(HapticTypes::MediumImpact);
    Thicker(_Spiral);
}

// Overshoots to 1.3 and settles at 1. The second tween starts from a callback, by which time the
// spiral may be gone, hence the Ref and its test.
void ChiselScript::Thicker(SpiralScrit& _Spiral) {
    engine::Ref<engine::Transform> t = &_Spiral.transform();
    engine::Tweens::ScaleX(*t, 1.3f, 0.25f)->SetEase(engine::Ease::InQuart)->OnComplete([t] {
        if (t) engine::Tweens::ScaleX(*t, 1.0f, 0.15f)->SetEase(engine::Ease::OutQuad);
    });
}

void ChiselScript::Perfect(Vector3 _Pos) {
    if (!CohortIs("Perfect")) return;
    // The first perfect pays 2 * 1 + 5 = 7 credits at pitch 1.2, the fourth 13 at 1.5. The fifth
    // pays 15 with the jackpot sound and sets the streak back to 0.
    const int32_t n = m_NbPerfectInARow + 1;
    m_NbPerfectInARow = n >= 5 ? 0 : n;
    if (SoundManager* sound = SoundManager::Instance()) {
        if (n >= 5)
            sound->PlaySound(Sounds::LOOTBOX_JACKPOT, _Pos, 1.0f, 1.0f);
        else
            sound->PlaySound(Sounds::LOOTBOX, _Pos, 1.0f,
                             engine::Mathf::Clamp(float(n) / 10.0f + 1.1f, 1.2f, 1.5f));
    }
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + 2 * n + 5);
    PlayCoinBurst(_Pos + Vector3(0.0f, 2.0f, 0.0f), 2 * n + 5);
    if (FxManager* fx = FxManager::Instance()) fx->Perfect(_Pos);
}

void ChiselScript::CreateCoins(int32_t Count) {
    // Credited before the template is checked: the coins thrown below are just for show, and the
    // player is paid without them too.
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + Count);
    engine::Transform* blade = ChiselTransform();
    if (!CoinRef || !blade) return;
    // The coins appear at one point and would knock each other apart, so each new one ignores
    // those before it. Ten coins make 45 pairs, so the work grows with the square of Count.
    std::vector<engine::Collider*> earlier;
    for (int32_t i = 0; i < Count; ++i) {
        const Vector3 euler(engine::Random::Range(0.0f, 360.0f),
                            engine::Random::Range(0.0f, 360.0f),
                            engine::Random::Range(0.0f, 360.0f));
        engine::GameObject& coin =
            engine::Instantiate(*CoinRef, blade->position() + Vector3(0.0f, 0.5f, 0.0f),
                                engine::Quaternion::Euler(euler), nullptr);
        coin.transform().SetLocalScale(Vector3::one() * 0.8f);
        if (auto* body = coin.GetComponent<engine::Rigidbody>()) {
            body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
            body->AddForce(Vector3(engine::Random::Range(-8.0f, 8.0f),
                                   engine::Random::Range(8.0f, 14.0f),
                                   engine::Random::Range(-5.0f, 5.0f)),
                           engine::ForceMode::VelocityChange);
            body->AddTorque(Vector3(engine::Random::Range(-5.0f, 5.0f),
                                    engine::Random::Range(-5.0f, 5.0f),
                                    engine::Random::Range(-5.0f, 5.0f)),
                            engine::ForceMode::VelocityChange);
        }
        if (auto* collider = coin.GetComponentInChildren<engine::Collider>(true)) {
            for (engine::Collider* other : earlier)
                engine::Physics::IgnoreCollision(*collider, *other, true);
            earlier.push_back(collider);
        }
        engine::Destroy(coin, 5.0f);
    }
}

// Takes the spiral away without releasing it: it flies up and back for half a second and is
// destroyed after 2, with no physics body, coins or multiplicator reset.
void ChiselScript::RemoveSpiral() {
    SpiralScrit* spiral = CurrentSpiral.get();
    if (!spiral) return;
    MyLib::MoveObject(spiral->gameObject(),
                      spiral->transform().position() + Vector3(0.0f, 10.0f, -5.0f), nullptr, 0.5f,
                      0.0f);
    engine::Destroy(spiral->gameObject(), 2.0f);
    CurrentSpiral = nullptr;
}

// Handles contact between the temporary spiral collider and an obstacle. One that is too strong is
// left standing and the spiral goes on.
void ChiselScript::OnBreakableEnter(engine::Collider& other) {
    IBreakable* breakable = other.GetComponentInChildren<IBreakable>(true);
    if (!breakable) return;
    // Brings the big state up to date before the strength is read.
    CheckIsBigSpiral();
    SpiralScrit* spiral = CurrentSpiral.get();
    // The spiral's own strength counts while there is one, otherwise the chisel's, which is 20 in
    // fever and 0 outside it.
    const int32_t strength = spiral ? spiral->Strength : Strength;
    if (strength < breakable->Resistance() && !breakable->IsForceBreaker(*this)) return;
    ScoreObstacle();
    breakable->Break(*this);
    BreakSpiral();
}

// ---------------------------------------------------------------- collisions

void ChiselScript::OnFrontCollision(engine::Collider& _Collider) {
    PathObjectScript* pathObject = _Collider.GetComponent<PathObjectScript>();
    // The cast of a null pointer gives null, so a collider without a PathObjectScript ends at the
    // same test as a path object that cannot be broken.
    IBreakable* obstacle = dynamic_cast<IBreakable*>(pathObject);
    if (!obstacle) return;
    if (!obstacle->CanBeBrokenBy(*this)) {
        if (CameraScript* camera = CameraScript::Instance()) {
            camera->TimerVibrations = 1.2f;
            camera->SmoothTimeVibrations = 0.05f;
            camera->FrequenceVibrations = 20.0f;
            camera->AmplitudeVibrations = 0.4f;
        }
        VibrationsScript::Vibrate(HapticTypes::Warning, 0.5f);
        // The knock, the lift and the loss of speed also hit an invincible chisel; invincibility
        // prevents just the loss of the chisel.
        ChiselUp(0.5f);
        Speed = ClampSpeed(GetSpeed() - 1.0f);
        if (!InvincibilityON()) {
            ++ObstacleStats::chiselCrashes;
            // Must come before UseLife: it breaks the active skin and hides the current container,
            // and UseLife then replaces both with those of the life.
            BreakChisel(0.0f, 0.0f);
            ChiselLivesManager* lives = ChiselLivesManager::Instance();
            if (lives && lives->LivesCount() > 0) {
                ++ObstacleStats::livesUsed;
                lives->UseLife();
            } else {
                // No life left: the level is lost, reported with the obstacle's end position.
                Objective::NotifyLose.Invoke(pathObject->EndPos());
            }
            return;
        }
    }
    // Reached by a chisel strong enough for the obstacle or by an invincible one. After a crash
    // the return above leaves the obstacle whole.
    obstacle->Break(*this);
}

void ChiselScript::BreakChisel(float Delay, float Force) {
    engine::Ref<ChiselScript> self = this;
    StartCoroutine(
        [](engine::Ref<ChiselScript> chisel, float delay, float force) -> engine::Routine {
            if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
            if (!chisel) co_return;
            // The spiral goes first, while the blade is still in its carving pose; hiding and
            // resetting come last.
            chisel->BreakSpiral();
            if (SkinController* skins = SkinController::Instance.get())
                if (Skin* skin = skins->ActiveSkin()) skin->BreakChisel(force);
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySound(Sounds::CHISEL_DESTRUCTION, chisel->transform().position(), 1.0f,
                                 1.0f);
            chisel->HideChisel();
            chisel->ResetLocalPosition();
        }(self, Delay, Force));
}

// ---------------------------------------------------------------- fever

void ChiselScript::StartLoadingFever() {
    // FormSpiral asks in each frame once the spiral is long enough, and this test keeps it to one
    // effect at a time.
    if (FeverEffect) return; // a charge is live
    if (CohortIs("ContreControlV1_5")) return;
    engine::Transform* blade = ChiselTransform();
    if (!FeverEffectRef || !blade) return;
    engine::GameObject& effect = engine::Instantiate(*FeverEffectRef, blade, false);
    FeverEffect = &effect;
    if (auto* script = effect.GetComponent<FeverEffectScript>()) {
        script->StartLoadingEffect(3.0f);
        script->ExplosionEffect(3.0f);
    }
    // Upper limit for the effect's life; StopLoadingFever ends it sooner when the spiral breaks.
    engine::Destroy(effect, 5.0f);
    if (FeverScript* gauge = FeverScript::Instance.get()) gauge->HideFever();
}

void ChiselScript::StopLoadingFever() {
    engine::GameObject* effect = FeverEffect.get();
    if (!effect) return;
    if (auto* script = effect->GetComponent<FeverEffectScript>()) script->StopLoadingEffect();
    engine::Destroy(*effect, 3.0f);
    // Forgotten at once though the object lasts 3 more seconds, so a new spiral can begin its own
    // charge meanwhile.
    FeverEffect = nullptr;
}

void ChiselScript::StartFever() {
    TimerFever = 0.0f;
    FeverON = true;
    ++FeverStats::feverCount;
    if (engine::ParticleSystem* particles = SpeedParticles.get()) {
        particles->Stop();
        particles->Clear();
        // Emission lasts 1 second less than the fever, so the stream thins out before the end.
        particles->duration = FeverDuration - 1.0f;
        particles->Play();
    }
    StartSpeedWave();
    StartSpeedTrails();
    VibrationsScript::Vibrate(HapticTypes::HeavyImpact, 0.1f);
    // Clears a request left from an earlier fever, which would otherwise end this one at the first
    // broken spiral.
    MustStopFever = false;

    LevelManagerScript* levels = LevelManagerScript::Instance();
    PathScript* path = CurrentPath();
    if (levels && path && levels->LevelSections && !levels->LevelSections->PathElements.empty()) {
        PathElementScript* plain = levels->LevelSections->PathElements.front().get();
        const int32_t id = path->GetCurrentPathElementID();
        // More track for the extra distance: speed 30 for 5 seconds is 150 units, 150 / 12 = 12.5
        // is floored to 12, and 11 pieces go in. A result of 0 or less inserts none.
        const int k = int(std::floor(FeverSpeed * FeverDuration / 12.0f)) - 1;
        for (int i = 0; i < k; ++i)
            path->InsertPathElement(id + 1 + i, plain, ComingFrom::BOTTOM, 0.1f, 0.75f, 0.0f,
                                    0.32f * float(i));
    }

    // Draws the camera back slowly and turns its rig; StopFever returns both within a second.
    if (engine::Transform* camera = MainCameraTransform())
        MyLib::MoveObject(camera->gameObject(), Vector3(0.0f, 0.0f, -50.0f), camera->parent(), 7.0f,
                          0.0f);
    if (engine::Transform* rig = MainCameraRigRoot())
        MyLib::RotateObjet(rig->gameObject(), Vector3(25.0f, -25.0f, 0.0f), nullptr, 5.0f, 0.0f);
}

void ChiselScript::FeverClock(float dt) {
    Strength = 20;
    TimerFever += dt;
    FeverStats::feverSeconds += dt;
    // The gauge runs from 1 down to 0 as the time is used up.
    if (FeverScript* gauge = FeverScript::Instance.get())
        gauge->SetFeverValue((FeverDuration - TimerFever) / FeverDuration, 0.0f);
    // Time running out in the middle of a cut does not end the fever: the flag leaves that to
    // BreakSpiral, so the speed does not drop while the spiral is growing.
    if (TimerFever > FeverDuration) {
        if (IsDigging())
            MustStopFever = true;
        else
            StopFever();
        TimerFever = 0.0f;
    }
}

void ChiselScript::StopFever() {
    // Makes repeated calls harmless, which BreakSpiral relies on. Without it, Speed would jump to
    // SpeedMax with no fever to end.
    if (!FeverON) return;
    FeverON = false;
    if (FeverScript* gauge = FeverScript::Instance.get()) {
        gauge->SetFeverValue(0.0f, 0.0f);
        gauge->HideFever();
    }
    // The chisel comes out of fever at its top normal speed, whatever it had before.
    Speed = SpeedMax;
    StopSpeedWave();
    StopSpeedTrails();
    if (engine::Transform* camera = MainCameraTransform())
        MyLib::MoveObject(camera->gameObject(), Vector3(0.0f, 0.0f, -20.0f), camera->parent(), 1.0f,
                          0.0f);
    if (engine::Transform* rig = MainCameraRigRoot()) {
        const Vector3 angle =
            GameScript::Instance() ? GameScript::Instance()->InitCameraAngle() : Vector3::zero();
        MyLib::RotateObjet(rig->gameObject(), angle, nullptr, 1.0f, 0.0f);
    }
}

void ChiselScript::StartSpeedWave() {
    // One wave at a time. It hangs on the chisel object, while the trails below hang on the blade.
    if (CurrentSpeedWave || !SpeedWaveRef) return;
    engine::GameObject& wave = engine::Instantiate(*SpeedWaveRef, &transform(), false);
    CurrentSpeedWave = wave.GetComponent<SpeedWaveScript>();
    if (SpeedWaveScript* script = CurrentSpeedWave.get()) script->Load(ChiselTransform());
}

void ChiselScript::StopSpeedWave() {
    SpeedWaveScript* wave = CurrentSpeedWave.get();
    if (!wave) return;
    wave->UnLoad();
    // Two seconds remain for the unloading to play out; the pointer is cleared now so the next
    // fever can make a new wave.
    engine::Destroy(wave->gameObject(), 2.0f);
    CurrentSpeedWave = nullptr;
}

void ChiselScript::StartSpeedTrails() {
    engine::Transform* blade = ChiselTransform();
    if (CurrentSpeedTrails || !SpeedTrailsRef || !blade) return;
    CurrentSpeedTrails = &engine::Instantiate(*SpeedTrailsRef, blade, false);
}

void ChiselScript::StopSpeedTrails() {
    engine::GameObject* trails = CurrentSpeedTrails.get();
    if (!trails) return;
    // Detached in place, so the trails stay behind on the track while the chisel moves on.
    trails->transform().SetParent(nullptr, true);
    engine::Destroy(*trails, 2.0f);
    CurrentSpeedTrails = nullptr;
}
