#pragma once

#include "engine/core/Event.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>

class Breaker;
class IBreakable;

// The running score of the player (over consecutive won levels, back to 0 after a defeat) and
// the best score ever reached. Carving, spirals breaking obstacles and the obstacles' own break
// notification raise the running score.
class ScoreManager : public SingletonMB<ScoreManager> {
public:
    static inline engine::Event<int32_t> OnBestScoreChanged;
    static inline engine::Event<int32_t> OnScoreChanged;

    static constexpr const char* c_BestScoreKey = "BestScore";

    int32_t CurrentScore() const { return m_Score; }
    // Never below 0; raises OnScoreChanged. Not stored.
    void SetCurrentScore(int32_t value);

    // Read once from "BestScore" (0 when absent), then cached.
    int32_t BestScore();
    // Never below 0; raises OnBestScoreChanged and stores "BestScore".
    void SetBestScore(int32_t value);

    // Listener of Breaker::OnBreak: 100 points per level for a broken obstacle, nothing when the
    // invincible chisel broke it.
    void ScoreBreak(Breaker& breaker, IBreakable& broken);

protected:
    void Awake() override;
    void OnDestroySpecific() override;
    bool ReceivesUpdates() const override { return false; }

private:
    int32_t m_BestScore = -1;
    int32_t m_Score = 0;
};
