#include "game/flow/LevelManagerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/ChiselScript.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/LoopTile.h"
#include "game/environment/ZoningData.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainCamera.h"
#include "game/flow/Objective.h"
#include "game/obstacles/ObstacleStats.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/FinishLineScript.h"
#include "game/shop/SkinController.h"
#include "game/track/LevelSections.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/MyLib.h"

#include <algorithm>

using engine::Vector3;

namespace {

void ChangeState(GameState state) {
    if (GameStateManager* states = GameStateManager::Instance()) states->ChangeState(state);
}

// Where an element that may still be flying into place will start (world z): the destination
// of its newest glide when it has one.
float SettledStartZ(const PathElementScript& element) {
    const engine::Transform& t = element.transform();
    float localZ = t.localPosition().z;
    const std::vector<MoveObjectComponent*> moves = element.GetComponents<MoveObjectComponent>();
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        if (!(*it)->IsDestroying()) {
            localZ = (*it)->Destination.z;
            break;
        }
    const engine::Transform* parent = t.parent();
    const float parentZ = parent ? parent->position().z : 0.0f;
    return parentZ + localZ + element.StartPos;
}

void TrackWithCamera(engine::Transform& target) {
    if (CameraScript* camera = CameraScript::Instance()) camera->Track(&target, 0.0f);
}

} // namespace

// ---------------------------------------------------------------- level and progress

int32_t LevelManagerScript::CurrentLevel() {
    if (m_CurrentLevel < 0 && engine::PlayerPrefs::HasKey(c_CurrentLevelKey))
        m_CurrentLevel = engine::PlayerPrefs::GetInt(c_CurrentLevelKey);
    return std::max(1, m_CurrentLevel);
}

void LevelManagerScript::SetCurrentLevel(int32_t value) {
    m_CurrentLevel = std::max(1, value);
    OnLevelChanged.Invoke(m_CurrentLevel);
    engine::PlayerPrefs::SetInt(c_CurrentLevelKey, m_CurrentLevel);
}

void LevelManagerScript::SetLenghtRecovered(float value) {
    m_LenghtRecovered = value;
    // The ratio needs a track with a length to dig; without one there is no progress to show.
    PathScript* path = CurrentPath.get();
    if (path && path->LenghtToDig != 0.0f) OnProgress.Invoke(value / path->LenghtToDig);
}

ChiselScript* LevelManagerScript::ChiselGroup() const {
    return _chisel.get();
}

int32_t LevelManagerScript::GetMaxLevel() {
    int32_t maxLevel = 0;
    if (const ::LevelSections* catalogue = LevelSections.get())
        for (const engine::Ref<PathElementScript>& element : catalogue->PathElements)
            if (const PathElementScript* e = element.get())
                for (int32_t level : e->Levels)
                    maxLevel = std::max(maxLevel, level);
    return maxLevel;
}

int32_t LevelManagerScript::GetInfiniteLevel() {
    return GetMaxLevel() + 1;
}

float LevelManagerScript::GetLenghtToDig() {
    float x = LenghtToDig.Evaluate(static_cast<float>(CurrentLevel()));
    const std::string cohort = Kestrix::GetPlayerCohort();
    if (cohort == "ShorterLevels") x *= 0.75f;
    if (cohort == "ShorterLevels35") x *= 0.65f;
    return x;
}

bool LevelManagerScript::IsLevelBonus() {
    const int32_t level = CurrentLevel();
    // An interval of 0 would make every level from the first bonus one a bonus level (and divide
    // by zero); the editor value must be positive, so none is a bonus level then.
    if (level < FirstBonusLevel || IntervalBonusLevel <= 0) return false;
    return (level - FirstBonusLevel) % IntervalBonusLevel == 0;
}

void LevelManagerScript::ResetLevelProgress() {
    SetLenghtRecovered(0.0f);
}

void LevelManagerScript::AddToRecoveredLenght(float Lenght) {
    SetLenghtRecovered(m_LenghtRecovered + Lenght);
    PathScript* path = CurrentPath.get();
    if (!path || path->LenghtToDig == 0.0f) return; // no level to complete
    const float ratio = m_LenghtRecovered / path->LenghtToDig;
    engine::Log::Debug("AddToRecoveredLenght Progression", ratio);
    // Level 1 ends by its own track elements, not by the progress.
    const bool complete = CurrentLevel() >= 2 ? ratio >= 1.0f : ratio > 70.0f;
    if (complete && !FinishLineScript::CurrentFinishLine)
        path->AddFinishLine(ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- start-up and the track

void LevelManagerScript::Awake() {
    if (Kestrix::GetPlayerCohort() == "SimplerLevel") {
        LevelSections = LevelSectionsSimplerLevelABtest;
        LenghtToDig = LenghtToDigSimplerLevelABtest;
    }
    ObstacleStats::Install();
}

void LevelManagerScript::OnEnable() {
    Objective::NotifyWin.Add(this, [this] { ReceiveGameWin(); });
    Objective::NotifyLose.Add(this, [this](float endPos) { ReceiveGameLose(endPos); });
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { OnNewState(s); });
    GameScript::OnPlayerRevive.Add(this, [this] { RevivePlayer(); });
    FinishLineScript::OnFinishLine.Add(this, [this] { FinishLineMode(); });
}

void LevelManagerScript::OnDisable() {
    Objective::NotifyWin.Remove(this);
    Objective::NotifyLose.Remove(this);
    GameStateManager::OnGameStateChanged.Remove(this);
    GameScript::OnPlayerRevive.Remove(this);
    FinishLineScript::OnFinishLine.Remove(this);
}

void LevelManagerScript::Init() {
    if (ChiselScript* chisel = ChiselRef.get()) {
        _chisel = &engine::Instantiate(*chisel);
        TrackWithCamera(_chisel->transform());
    } else {
        engine::Log::Error("LevelManagerScript: no chisel template (ChiselRef)");
    }
    if (engine::Transform* rig = MainCameraRigRoot()) rig->SetPosition(Vector3::zero());
    OnInitCompleted.Invoke(*this);
}

engine::GameObject* LevelManagerScript::GetPath(engine::Transform* Parent) {
    engine::GameObject* source = PathRef.get();
    if (!source || !source->GetComponent<PathScript>()) {
        engine::Log::Error("LevelManagerScript: the track template (PathRef) has no PathScript");
        return nullptr;
    }
    engine::GameObject& track = engine::Instantiate(*source, Parent);
    track.GetComponent<PathScript>()->LenghtToDig = GetLenghtToDig();
    return &track;
}

void LevelManagerScript::AddPath() {
    if (CurrentPath) return;
    engine::GameObject* track = GetPath(nullptr);
    if (!track) return;
    track->transform().SetPosition(Vector3::zero());
    PathScript* path = track->GetComponent<PathScript>();
    CurrentPath = path;
    path->Init(LevelSections);
}

void LevelManagerScript::RemovePath() {
    PathScript* path = CurrentPath.get();
    if (!path) return;
    engine::GameObject& track = path->gameObject();
    MyLib::MoveObjectFrom(track, Vector3(0.0f, -20.0f, 0.0f), nullptr, 0.5f, 0.0f);
    path->Leave();
    engine::Destroy(track, 2.0f);
    CurrentPath = nullptr;
}

void LevelManagerScript::ResetPath() {
    if (PathScript* path = CurrentPath.get()) {
        // The chisel goes back to the origin with the old track around it, so the old track
        // sinks where the player last saw it while the new one is laid ahead.
        if (ChiselScript* chisel = _chisel.get()) {
            engine::Transform& root = chisel->transform();
            path->transform().Translate(Vector3(0.0f, 0.0f, -root.position().z),
                                        engine::Space::World);
            root.SetPosition(Vector3::zero());
            if (engine::Transform* rig = MainCameraRigRoot()) rig->SetPosition(root.position());
        }
    }
    RemovePath();
    AddPath();
}

// ---------------------------------------------------------------- the road of a level

void LevelManagerScript::RevivePlayer() {
    if (ChiselScript* chisel = _chisel.get()) chisel->Revive(_lastObstaclePos);
    ChangeState(GameState::PLAY);
    // The shattered skin is only hidden: a fresh one takes its place, as on entering IDLE.
    if (SkinController* skins = SkinController::Instance.get())
        skins->OnGameStateChanged(GameState::IDLE);
}

void LevelManagerScript::ReplayFinishLine() {
    PathScript* path = CurrentPath.get();
    if (path) path->AddFinishLine(ComingFrom::TOP, 0.25f, 0.25f, 0.0f, 0.0f);
    // Back to the carving before the new gate, which puts the game in finish mode again. Left
    // on, the first spiral dropped before that gate would stop the chisel as at the finish,
    // in PLAY, with no box to play: the level would never end.
    if (GameScript* game = GameScript::Instance()) game->FinishMode = false;
    ChangeState(GameState::PLAY);
    ChiselScript* chisel = _chisel.get();
    engine::Transform* camera = MainCameraTransform();
    if (!chisel || !camera || !camera->parent()) return;
    float z = camera->parent()->position().z;
    // The camera may be following a spiral that rolled past the end of the track: the chisel
    // then goes no further than the start of the new finish element, or it would stand beyond
    // every gate with no wood ahead and the level would never end.
    if (PathElementScript* finish = path ? path->GetLastPathElement() : nullptr)
        z = std::min(z, SettledStartZ(*finish));
    chisel->transform().SetPosition(Vector3(0.0f, 0.0f, z));
}

void LevelManagerScript::ReceiveGameWin() {
    ChangeState(GameState::WIN);
}

void LevelManagerScript::ReceiveGameLose(float endPos) {
    ChangeState(GameState::LOSE);
    _lastObstaclePos = endPos;
}

void LevelManagerScript::OnNewState(GameState state) {
    switch (state) {
    case GameState::IDLE:
        ResetTrunkSection();
        ResetChisel();
        ResetPath();
        SetLenghtRecovered(0.0f);
        break;
    case GameState::PLAY:
        ObstacleStats::LevelPlaying();
        break;
    case GameState::WIN:
        ObstacleStats::LevelDecided("WIN", engine::Time::frameCount);
        ResetTrunkSection();
        break;
    case GameState::LOSE:
        ObstacleStats::LevelDecided("LOSE", engine::Time::frameCount);
        OnGameLose();
        break;
    default:
        break;
    }
}

void LevelManagerScript::OnGameLose() {
    ChiselScript* chisel = _chisel.get();
    if (!chisel) return;
    chisel->Stop();
    chisel->StopLoadingFever();
    chisel->StopFever();
    chisel->ResetSpeed();
}

void LevelManagerScript::ResetTrunkSection() {
    BackgroundLoop* background = BackgroundLoop::Instance();
    ZoningData* zone = background ? background->DefineZoningLevel() : nullptr;
    LoopTile* tile = zone ? zone->m_Tile.get() : nullptr;
    if (engine::GameObject* trunk = tile ? tile->BasicTrunkPrefab() : nullptr)
        TrunkSectionRef = trunk;
}

void LevelManagerScript::ResetChisel() {
    ChiselScript* chisel = _chisel.get();
    if (!chisel) return;
    chisel->ResetLocalPosition();
    chisel->Play();
    TrackWithCamera(chisel->transform());
}

void LevelManagerScript::FinishLineMode() {
    ChiselScript* chisel = _chisel.get();
    if (!chisel) return;
    chisel->StopLoadingFever();
    chisel->StopFever();
    if (chisel->SpeedParticles) chisel->SpeedParticles->Stop();
}

bool LevelManagerScript::IsFeverOn() const {
    const ChiselScript* chisel = _chisel.get();
    return chisel && chisel->FeverON;
}
