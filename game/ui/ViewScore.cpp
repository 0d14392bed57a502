/*
 * Shows the current score, refreshed by each OnScoreChanged event and on request by UpdateScore,
 * which shows 0 without a score manager.
 */
#include "game/ui/ViewScore.h"

#include "engine/ui/Text.h"
#include "game/flow/ScoreManager.h"
#include "game/utilities/MyLib.h"

void ViewScore::Awake() {
    ViewComponent::Awake();
    m_Text = GetComponentInChildren<engine::ui::Text>(true);
    ScoreManager::OnScoreChanged.Add(this, [this](int32_t score) { ScoreChanged(score); });
}

void ViewScore::OnDestroy() {
    // The listener captures a plain `this`, so it is removed with the widget.
    ScoreManager::OnScoreChanged.Remove(this);
}

void ViewScore::UpdateScore() {
    ScoreManager* scores = ScoreManager::Instance();
    ScoreChanged(scores ? scores->CurrentScore() : 0);
}

void ViewScore::ScoreChanged(int32_t Nombre) {
    if (engine::ui::Text* text = m_Text.get())
        text->SetText(MyLib::NormalizeNumber(float(Nombre), 0, ".", " "));
}
