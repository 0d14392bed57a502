#include "game/flow/ScoreManager.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/Breaker.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/LevelManagerScript.h"

#include <algorithm>

void ScoreManager::Awake() {
    Breaker::OnBreak.Add(
        this, [this](Breaker& breaker, IBreakable& broken) { ScoreBreak(breaker, broken); });
}

void ScoreManager::OnDestroySpecific() {
    Breaker::OnBreak.Remove(this);
}

void ScoreManager::SetCurrentScore(int32_t value) {
    m_Score = std::max(0, value);
    OnScoreChanged.Invoke(m_Score);
}

int32_t ScoreManager::BestScore() {
    if (m_BestScore < 0 && engine::PlayerPrefs::HasKey(c_BestScoreKey))
        m_BestScore = engine::PlayerPrefs::GetInt(c_BestScoreKey);
    return std::max(0, m_BestScore);
}

void ScoreManager::SetBestScore(int32_t value) {
    m_BestScore = std::max(0, value);
    OnBestScoreChanged.Invoke(m_BestScore);
    engine::PlayerPrefs::SetInt(c_BestScoreKey, m_BestScore);
}

void ScoreManager::ScoreBreak(Breaker& breaker, IBreakable& broken) {
    if (const auto* chisel = dynamic_cast<const ChiselScript*>(&breaker);
        chisel && chisel->InvincibilityON())
        return;
    LevelManagerScript* levels = LevelManagerScript::Instance();
    const int32_t p = 100 * (levels ? levels->CurrentLevel() : 1);
    SetCurrentScore(CurrentScore() + p);
    // The points float up from the broken obstacle (or its text placeholder) in a size-10 text
    // once obstacles and the floating text exist; until then an obstacle is only a reference
    // here and is not looked into.
    (void)broken;
}
