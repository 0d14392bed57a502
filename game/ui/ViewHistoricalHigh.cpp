/*
 * Compares the current score with the best one to show or hide the badge.
 */
#include "game/ui/ViewHistoricalHigh.h"

#include "game/flow/ScoreManager.h"

void ViewHistoricalHigh::show() {
    ScoreManager* scores = ScoreManager::Instance();
    // Once the best score has been raised to the current one, the badge is hidden.
    if (scores && scores->CurrentScore() > scores->BestScore())
        ShowGroupByDefault();
    else
        HideGroup();
}
