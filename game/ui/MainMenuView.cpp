/*
 * Caches the child views of the main menu in Awake and steers them from View's show and hide
 * hooks. Show refreshes the score, best score and credits, then shows or hides the whole group by
 * the current level. DefineShowAnim and DefineHideAnim choose the edge or centre each animated
 * part uses, and the player's cohort decides how the currency views take part.
 */
#include "game/ui/MainMenuView.h"

#include "game/publisher/Kestrix.h"
#include "game/ui/MenuReturn.h"
#include "game/ui/ViewBestScore.h"
#include "game/ui/ViewCurrency.h"
#include "game/ui/ViewCurrencyCounter.h"
#include "game/ui/ViewScore.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewShopButton.h"
#include "game/ui/ViewSwitchGameStateButton.h"
#include "game/ui/ViewTapToPlay.h"
#include "game/ui/ViewTitle.h"

using Orvane::Helper::Edge;

namespace {
// Compares the whole cohort name, so a longer or differently cased one does not match. The answer
// is asked for again at each use.
bool ContreControl() {
    return Kestrix::GetPlayerCohort() == "ContreControlV1_5";
}
} // namespace

void MainMenuView::Awake() {
    View::Awake();
    m_ViewScore = GetViewComponent<ViewScore>();
    m_BestScore = GetViewComponent<ViewBestScore>();
    m_ViewCurrency = GetViewComponent<ViewCurrency>();
    m_ViewSettings = GetViewComponent<ViewSettings>();
    m_ViewTitle = GetViewComponent<ViewTitle>();
    m_GameStateButton = GetViewComponent<ViewSwitchGameStateButton>();
    m_ViewShopButton = GetViewComponent<ViewShopButton>();
    m_ViewCurrencyCounter = GetViewComponent<ViewCurrencyCounter>();
    m_ViewTapToPlay = GetViewComponent<ViewTapToPlay>();
}

void MainMenuView::Show(View* _PreviousView) {
    View::Show(_PreviousView);
    if (ViewScore* score = m_ViewScore.get()) score->UpdateScore();
    if (ViewBestScore* best = m_BestScore.get()) best->UpdateScore();
    if (ViewCurrency* currency = m_ViewCurrency.get()) currency->UpdateCredits();
    // Levels 1 and 2 go straight into play: the menu only passes by.
    if (MenuReturn::CurrentLevel() < 2)
        HideGroup();
    else
        ShowGroupByDefault();
    // Comes after the group choice, so this cohort ends without the counter even when the group
    // has just been shown.
    if (ContreControl())
        if (ViewCurrencyCounter* counter = m_ViewCurrencyCounter.get()) counter->HideGroup();
}

void MainMenuView::Hide(View* _NextView) {
    View::Hide(_NextView);
    if (ViewSettings* settings = m_ViewSettings.get()) settings->Hide(1.0f);
}

// The currency view is animated for the ContreControl cohort alone; for other players its group is
// hidden here and again in DefineHideAnim, so the two methods have to test the same condition.
void MainMenuView::DefineShowAnim() {
    View::DefineShowAnim();
    InFrom(m_ViewShopButton.get(), Edge::LEFT, 1.0f, 0.0f);
    InFromCentre(m_ViewTitle.get(), 1.0f, 0.0f);
    InFromCentre(m_ViewTapToPlay.get(), 1.0f, 0.0f);
    TakenOver(m_ViewSettings.get(), Edge::LEFT, 1.0f, 0.0f);
    if (ContreControl())
        TakenOver(m_ViewCurrency.get(), Edge::RIGHT, 1.0f, 0.0f);
    else if (ViewCurrency* currency = m_ViewCurrency.get())
        currency->HideGroup();
    TakenOver(m_BestScore.get(), Edge::DOWN, 1.0f, 0.0f);
    TakenOver(m_ViewScore.get(), Edge::DOWN, 1.0f, 0.0f);
    if (ViewSwitchGameStateButton* button = m_GameStateButton.get()) button->HideGroup();
}

// Uses the same edges as DefineShowAnim: shop and settings left, currency right, scores down. The
// settings pass 0.5 and 0.5 where the scores pass 0 and 1, so both pairs add up to 1.
void MainMenuView::DefineHideAnim() {
    View::DefineHideAnim();
    OutTo(m_ViewShopButton.get(), Edge::LEFT, 1.0f);
    if (ContreControl())
        HandedOver(m_ViewCurrency.get(), 0.0f, Edge::RIGHT, 1.0f);
    else if (ViewCurrency* currency = m_ViewCurrency.get())
        currency->HideGroup();
    HandedOver(m_BestScore.get(), 0.0f, Edge::DOWN, 1.0f);
    HandedOver(m_ViewScore.get(), 0.0f, Edge::DOWN, 1.0f);
    OutToCentre(m_ViewTitle.get(), 1.0f);
    OutToCentre(m_ViewTapToPlay.get(), 1.0f);
    HandedOver(m_ViewSettings.get(), 0.5f, Edge::LEFT, 0.5f);
    if (ViewSwitchGameStateButton* button = m_GameStateButton.get()) button->HideGroup();
}
