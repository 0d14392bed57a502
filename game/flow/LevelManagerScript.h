#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/flow/GameState.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}
class ChiselScript;
class LevelSections;
class PathElementScript;
class PathScript;

// Owns the level number, the length of wood to carve in the level and the progress toward it,
// and the life of the track: a new track on every return to the menu, the finish line once the
// progress is complete. It spawns the chisel once and turns the win and lose notifications into
// states.
class LevelManagerScript : public SingletonMB<LevelManagerScript> {
public:
    static inline engine::Event<LevelManagerScript&> OnInitCompleted;
    static inline engine::Event<float> OnProgress;
    static inline engine::Event<int32_t> OnLevelChanged;

    engine::Ref<engine::GameObject> PathRef; // template carrying a PathScript
    engine::Ref<ChiselScript> ChiselRef;     // template
    int32_t FirstBonusLevel = 0;
    int32_t IntervalBonusLevel = 0;
    engine::Ref<engine::GameObject> BonusSectionRef;  // template
    engine::Ref<engine::GameObject> TrunkSectionRef;  // template
    engine::Ref<engine::GameObject> FinishSectionRef; // template
    engine::AnimationCurve LenghtToDig;
    engine::Ref<::LevelSections> LevelSections;
    engine::AnimationCurve LenghtToDigSimplerLevelABtest;
    engine::Ref<::LevelSections> LevelSectionsSimplerLevelABtest;
    engine::Ref<PathScript> CurrentPath;

    static constexpr const char* c_CurrentLevelKey = "Level";

    // At least 1; read once from "Level" (1 when absent).
    int32_t CurrentLevel();
    // Raises OnLevelChanged and stores "Level".
    void SetCurrentLevel(int32_t value);

    float LenghtRecovered() const { return m_LenghtRecovered; }
    // Raises OnProgress with the ratio to the current track's length to dig.
    void SetLenghtRecovered(float value);

    ChiselScript* ChiselGroup() const;

    // The first level past the designed ones: its track is made of the elements flagged
    // Infinite, and so is every level after it.
    int32_t InfiniteLevel() { return GetInfiniteLevel(); }
    int32_t GetInfiniteLevel();
    // The largest level named by an element of the catalogue in use (0 when none).
    int32_t GetMaxLevel();

    // Start-up: creates the chisel from ChiselRef, points the camera at it, puts the camera rig
    // at the origin and raises OnInitCompleted.
    void Init();
    float GetLenghtToDig();
    bool IsLevelBonus();

    // A new track from PathRef under `Parent`, told the current length to dig; null without
    // a usable PathRef.
    engine::GameObject* GetPath(engine::Transform* Parent);
    void AddPath();
    void RemovePath();
    void ResetPath();
    void ResetLevelProgress();
    // Counts carved length toward the level's length to dig and lays the finish line once the
    // level is complete. The chisel calls it every frame of carving outside fever.
    void AddToRecoveredLenght(float Lenght);

    void RevivePlayer();
    void ReplayFinishLine();
    void ReceiveGameWin();
    void ReceiveGameLose(float endPos);
    void OnNewState(GameState state);
    void OnGameLose();
    void ResetTrunkSection();
    void ResetChisel();
    void FinishLineMode();
    bool IsFeverOn() const;

    // The world z where the last deadly obstacle ends (the revive puts the chisel past it).
    float LastObstaclePos() const { return _lastObstaclePos; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    float m_LenghtRecovered = 0.0f;
    int32_t m_CurrentLevel = -1;
    engine::Ref<ChiselScript> _chisel;
    float _lastObstaclePos = 0.0f;
};
