/*
 * Drives the overlay shown during a level: it finds four widgets, sets which of them are visible
 * and refreshes level and coins on each showing, and lists how they enter and leave. The coin
 * counter appears only for one player cohort, so showing, entrance and exit all ask the same
 * helper.
 */
#include "game/ui/GameView.h"

#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"
#include "game/ui/ViewCurrency.h"
#include "game/ui/ViewCurrentLevel.h"
#include "game/ui/ViewProgressBar.h"
#include "game/ui/ViewScore.h"

using Orvane::Helper::Edge;

namespace {
// Asks for the cohort on each call rather than keeping it, so the answer follows the current
// value.
bool ContreControl() {
    return Kestrix::GetPlayerCohort() == "ContreControlV1_5";
}
} // namespace

void GameView::Awake() {
    View::Awake();
    m_CurrentLevel = GetViewComponent<ViewCurrentLevel>();
    m_ProgressBar = GetViewComponent<ViewProgressBar>();
    m_Currency = GetViewComponent<ViewCurrency>();
    m_Score = GetViewComponent<ViewScore>();
}

void GameView::Show(View* _PreviousView) {
    View::Show(_PreviousView);
    ViewCurrency* currency = m_Currency.get();
    ViewProgressBar* bar = m_ProgressBar.get();
    // Below level 2 both the coins and the progress bar are hidden. At level 2 and above the bar
    // is shown for everyone but the coins only for the cohort; for other players they are left as
    // they are here and hidden in DefineShowAnim.
    if (MenuReturn::CurrentLevel() < 2) {
        if (currency) currency->HideGroup();
        if (bar) bar->HideGroup();
    } else {
        if (bar) bar->ShowGroupByDefault();
        if (currency && ContreControl()) currency->ShowGroupByDefault();
    }
    if (ViewCurrentLevel* level = m_CurrentLevel.get()) level->UpdateLevel();
    // The amount is refreshed even when the counter is hidden.
    if (currency) currency->UpdateCredits();
}

void GameView::DefineShowAnim() {
    View::DefineShowAnim();
    InFrom(m_CurrentLevel.get(), Edge::UP, 1.0f, 0.0f);
    if (ContreControl())
        TakenOver(m_Currency.get(), Edge::RIGHT, 1.0f, 0.0f);
    else if (ViewCurrency* currency = m_Currency.get())
        currency->HideGroup();
    InFrom(m_ProgressBar.get(), Edge::UP, 1.0f, 0.0f);
    TakenOver(m_Score.get(), Edge::DOWN, 0.6f, 0.0f);
}

void GameView::DefineHideAnim() {
    View::DefineHideAnim();
    OutTo(m_ProgressBar.get(), Edge::UP, 1.0f);
    OutTo(m_CurrentLevel.get(), Edge::UP, 1.0f);
    if (ContreControl())
        HandedOver(m_Currency.get(), 0.0f, Edge::RIGHT, 1.0f);
    else if (ViewCurrency* currency = m_Currency.get())
        currency->HideGroup();
    HandedOver(m_Score.get(), 0.0f, Edge::DOWN, 1.0f);
}
