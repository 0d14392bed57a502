/*
 * Writes the best score into the first text found below the widget. UpdateScore pulls the value
 * from the score manager and ScoreChanged takes it from its caller; both format it through
 * Caption.
 */
#include "game/ui/ViewBestScore.h"

#include "engine/assets/Localization.h"
#include "engine/ui/Text.h"
#include "game/flow/ScoreManager.h"
#include "game/utilities/MyLib.h"

void ViewBestScore::Awake() {
    ViewComponent::Awake();
    m_Text = GetComponentInChildren<engine::ui::Text>(true);
}

std::string ViewBestScore::Caption(int32_t best) {
    return engine::Localization::Get("BEST_SCORE",
                                     {{"SCORE", MyLib::NormalizeNumber(float(best), 0, ".", " ")}});
}

void ViewBestScore::UpdateScore() {
    ScoreManager* scores = ScoreManager::Instance();
    // Without a score manager the caption shows 0.
    ScoreChanged(scores ? scores->BestScore() : 0);
}

void ViewBestScore::ScoreChanged(int32_t Nombre) {
    if (engine::ui::Text* text = m_Text.get()) text->SetText(Caption(Nombre));
}
