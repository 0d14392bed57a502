/*
 * Runs the screen shown after a lost run: it looks up its widgets once, refreshes their contents
 * when shown, and lists the entrance and exit movement of each. While building the entrance it
 * also picks one of three offers, from whether a rewarded video is ready and from the player's
 * cohort. That choice is kept in m_Offer, which decides whether the chart fades in and is what
 * ChosenOffer reports.
 */
#include "game/ui/DefeatView.h"

#include "game/publisher/Kestrix.h"
#include "game/ui/NewScoreMessageView.h"
#include "game/ui/ViewBackground.h"
#include "game/ui/ViewBestScore.h"
#include "game/ui/ViewMegaRevive.h"
#include "game/ui/ViewNoThanksButton.h"
#include "game/ui/ViewProgressGraph.h"
#include "game/ui/ViewRank.h"
#include "game/ui/ViewRestartButton.h"
#include "game/ui/ViewReviveButton.h"
#include "game/ui/ViewScore.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewShopButton.h"
#include "game/ui/ViewTitle.h"

using Orvane::Helper::Edge;

// The lookups are kept as refs, and a widget that is absent gives null, which is why the direct
// calls in the other methods test for it first.
void DefeatView::Awake() {
    View::Awake();
    m_BestScore = GetViewComponent<ViewBestScore>();
    m_Score = GetViewComponent<ViewScore>();
    m_ViewBackground = GetViewComponent<ViewBackground>();
    m_ViewTitle = GetViewComponent<ViewTitle>();
    m_ViewReviveButton = GetViewComponent<ViewReviveButton>();
    m_ViewNoThanksButton = GetViewComponent<ViewNoThanksButton>();
    m_ViewProgressGraph = GetViewComponent<ViewProgressGraph>();
    m_ViewRestartButton = GetViewComponent<ViewRestartButton>();
    m_ViewSettings = GetViewComponent<ViewSettings>();
    m_ViewMegaReviveButton = GetViewComponent<ViewMegaRevive>();
    m_ViewShopButton = GetViewComponent<ViewShopButton>();
    m_ViewRank = GetViewComponent<ViewRank>();
    m_NewScoreMessageView = GetViewComponent<NewScoreMessageView>();
}

// Scores, chart, badge and rank are brought up to date on every showing, so the screen does not
// keep values from the previous defeat. The chart is told to show whatever the offer; whether it
// fades in is settled in DefineShowAnim.
void DefeatView::Show(View* _PreviousView) {
    View::Show(_PreviousView);
    if (ViewScore* score = m_Score.get()) score->UpdateScore();
    if (ViewBestScore* best = m_BestScore.get()) best->UpdateScore();
    if (ViewProgressGraph* graph = m_ViewProgressGraph.get()) graph->Show();
    if (NewScoreMessageView* badge = m_NewScoreMessageView.get()) badge->Show();
    if (ViewRank* rank = m_ViewRank.get()) rank->UpdateRank();
}

void DefeatView::Hide(View* _NextView) {
    View::Hide(_NextView);
    if (ViewProgressGraph* graph = m_ViewProgressGraph.get()) graph->Hide();
    if (ViewSettings* settings = m_ViewSettings.get()) settings->Hide(0.5f);
}

// The button groups are switched on or off before their movements are listed, and m_Offer has to
// be set before the chart test at the end reads it.
void DefeatView::DefineShowAnim() {
    View::DefineShowAnim();
    InFrom(m_ViewShopButton.get(), Edge::LEFT, 1.0f, 2.0f);

    // Switches a widget's group on or off and skips a widget that was not found.
    auto show = [](ViewComponent* w, bool on) {
        if (w) on ? w->ShowGroupByDefault() : w->HideGroup();
    };
    // Availability is read once per build of the sequence; a video that becomes ready later does
    // not alter the buttons already chosen.
    if (Kestrix::IsRewardedVideoAvailable("revive_video")) {
        // Only an exact match on "3lives" selects the mega revive. With a video ready, that cohort
        // sees the mega revive and "no thanks", while any other sees the plain revive and "no
        // thanks"; restart is hidden for both.
        m_Offer = Kestrix::GetPlayerCohort() == "3lives" ? Offer::MegaRevive : Offer::Revive;
        show(m_ViewRestartButton.get(), false);
        show(m_ViewNoThanksButton.get(), true);
        show(m_ViewMegaReviveButton.get(), m_Offer == Offer::MegaRevive);
        show(m_ViewReviveButton.get(), m_Offer == Offer::Revive);
    } else {
        // Without a video the cohort is not consulted: restart is the one button of the four left
        // on.
        m_Offer = Offer::Restart;
        show(m_ViewRestartButton.get(), true);
        show(m_ViewReviveButton.get(), false);
        show(m_ViewMegaReviveButton.get(), false);
        show(m_ViewNoThanksButton.get(), false);
    }

    // Movements are listed for all the offer buttons, including those whose group was just hidden,
    // so this part needs no branch per offer.
    TakenOver(m_ViewSettings.get(), Edge::LEFT, 1.0f, 2.0f);
    InFromCentre(m_ViewRestartButton.get(), 1.0f, 2.0f);
    InFromCentre(m_ViewReviveButton.get(), 1.0f, 2.0f);
    InFrom(m_ViewMegaReviveButton.get(), Edge::DOWN, 1.0f, 2.0f);
    InFromCentre(m_ViewNoThanksButton.get(), 1.0f, 4.0f);
    InFrom(m_ViewTitle.get(), Edge::LEFT, 1.0f, 2.0f);
    InFrom(m_NewScoreMessageView.get(), Edge::LEFT, 1.0f, 2.0f);
    InFrom(m_ViewRank.get(), Edge::LEFT, 1.0f, 2.0f);
    TakenOver(m_BestScore.get(), Edge::DOWN, 0.5f, 1.8f);
    TakenOver(m_Score.get(), Edge::DOWN, 1.0f, 2.0f);
    if (ViewBackground* background = m_ViewBackground.get())
        background->FadeTo(0.0f, 1.0f, 0.5f, 1.5f);
    // The mega-revive offer fills the middle of the screen, so the chart stays away.
    if (ViewProgressGraph* graph = m_ViewProgressGraph.get())
        if (m_Offer != Offer::MegaRevive) graph->FadeTo(1.0f, 0.5f, 2.0f);
}

// Title, rank and score badge came in from the left and leave to the right, so they cross the
// screen, whereas the shop button goes back to the side it came from.
void DefeatView::DefineHideAnim() {
    View::DefineHideAnim();
    OutTo(m_ViewShopButton.get(), Edge::LEFT, 1.0f);
    HandedOver(m_ViewSettings.get(), 0.5f, Edge::LEFT, 0.5f);
    HandedOver(m_Score.get(), 0.0f, Edge::DOWN, 1.0f);
    HandedOver(m_BestScore.get(), 0.0f, Edge::DOWN, 1.0f);
    OutTo(m_ViewTitle.get(), Edge::RIGHT, 1.0f);
    OutTo(m_ViewRank.get(), Edge::RIGHT, 1.0f);
    OutTo(m_NewScoreMessageView.get(), Edge::RIGHT, 1.0f);
    OutToCentre(m_ViewRestartButton.get(), 0.5f);
    OutToCentre(m_ViewReviveButton.get(), 0.5f);
    OutTo(m_ViewMegaReviveButton.get(), Edge::DOWN, 0.5f);
    OutToCentre(m_ViewNoThanksButton.get(), 0.5f);
    if (ViewBackground* background = m_ViewBackground.get())
        background->FadeTo(1.0f, 0.0f, 0.25f, 0.0f);
    // The fade to zero is requested for every offer, including the mega revive, where the chart
    // was never faded in.
    if (ViewProgressGraph* graph = m_ViewProgressGraph.get()) graph->FadeTo(0.0f, 0.25f, 0.0f);
}
