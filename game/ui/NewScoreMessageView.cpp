/*
 * Toggles the object's active flag by a strict score comparison; a tie or an absent ScoreManager
 * hides it.
 */
#include "game/ui/NewScoreMessageView.h"

#include "engine/core/GameObject.h"
#include "game/flow/ScoreManager.h"

void NewScoreMessageView::Show() {
    ScoreManager* scores = ScoreManager::Instance();
    gameObject().SetActive(scores && scores->BestScore() < scores->CurrentScore());
}

void NewScoreMessageView::Hide() {
    gameObject().SetActive(false);
}
