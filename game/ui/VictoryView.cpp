/*
 * Runs the victory screen. Awake looks up the widgets once; each Show refreshes their figures,
 * plays the victory sound and opens the native advertisement, which Hide closes again.
 * DefineShowAnim decides between the scrape-again offer and the next-level set, stores the choice
 * for OffersScrapeAgain() and adds the entrances, and DefineHideAnim adds the matching exits.
 */
#include "game/ui/VictoryView.h"

#include "engine/core/Transform.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/SoundManager.h"
#include "game/flow/MainCamera.h"
#include "game/publisher/ADManager.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/MessageSize.h"
#include "game/ui/ViewBackground.h"
#include "game/ui/ViewHistoricalHigh.h"
#include "game/ui/ViewNextButton.h"
#include "game/ui/ViewNoThanksButton.h"
#include "game/ui/ViewRank.h"
#include "game/ui/ViewScore.h"
#include "game/ui/ViewScrapeAgainButton.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewShopButton.h"
#include "game/ui/ViewTitle.h"
#include "game/ui/ViewVictoryAd.h"
#include "game/ui/ViewZoningProgress.h"

using Orvane::Helper::Edge;

namespace {
// Shared by OpenAd and CloseAd: both must pass the same name for Hide to close what Show opened.
constexpr const char* c_NativeAd = "yuans";

// The control group of that test plays without the zone progress.
bool HidesZones() {
    return Kestrix::GetPlayerCohort() == "ContreControlV1_5";
}
} // namespace

void VictoryView::Awake() {
    View::Awake();
    // A lookup may find nothing, so a direct use of one of these references elsewhere in the class
    // checks for null first.
    m_Score = GetViewComponent<ViewScore>();
    m_ViewBackground = GetViewComponent<ViewBackground>();
    m_ViewTitle = GetViewComponent<ViewTitle>();
    m_ViewNextButton = GetViewComponent<ViewNextButton>();
    m_ViewSettings = GetViewComponent<ViewSettings>();
    m_ViewZoningProgress = GetViewComponent<ViewZoningProgress>();
    m_ViewShopButton = GetViewComponent<ViewShopButton>();
    m_ViewScrapeAgainButton = GetViewComponent<ViewScrapeAgainButton>();
    m_ViewNoThanksButton = GetViewComponent<ViewNoThanksButton>();
    m_ViewVictoryAd = GetViewComponent<ViewVictoryAd>();
    m_ViewHistoricalHigh = GetViewComponent<ViewHistoricalHigh>();
    m_Rank = GetViewComponent<ViewRank>();
}

void VictoryView::Show(View* _PreviousView) {
    View::Show(_PreviousView);
    if (ViewHistoricalHigh* badge = m_ViewHistoricalHigh.get()) badge->show();
    // Refreshed on each Show because the view object is kept and reused between runs.
    if (ViewScore* score = m_Score.get()) score->UpdateScore();
    if (ViewRank* rank = m_Rank.get()) rank->UpdateRank();
    if (ViewZoningProgress* zones = m_ViewZoningProgress.get())
        if (BackgroundLoop* background = BackgroundLoop::Instance())
            zones->SetProgress(background->ZoningProgress());
    if (SoundManager* sounds = SoundManager::Instance()) {
        const engine::Transform* camera = MainCameraTransform();
        sounds->PlaySound(Sounds::VICTORY, camera ? camera->position() : engine::Vector3::zero(),
                          1.0f, 1.0f);
    }
    // The advertisement takes the marker's width and x, 70% of its height and a y 5% larger, with
    // fractions cut off: height 401 becomes 280 and y 1001 becomes 1051. Without a marker none is
    // opened.
    if (MessageSize* marker = MessageSize::Instance.get())
        if (Qz::ADManager* ads = Qz::ADManager::Instance())
            ads->OpenAd(c_NativeAd, marker->GetW(), int(float(marker->GetH()) * 0.7f),
                        marker->GetX(), int(float(marker->GetY()) * 1.05f), 1080, 1920);
}

void VictoryView::Hide(View* _NextView) {
    View::Hide(_NextView);
    if (ViewSettings* settings = m_ViewSettings.get()) settings->Hide(1.0f);
    if (Qz::ADManager* ads = Qz::ADManager::Instance()) ads->CloseAd(c_NativeAd);
}

void VictoryView::DefineShowAnim() {
    View::DefineShowAnim();
    // Settled once per show sequence, so a video that becomes ready or runs out later does not
    // swap the widgets on screen. Availability is asked only for the matching cohort.
    m_OffersScrapeAgain = Kestrix::GetPlayerCohort() == "ScrapeAgainV2" &&
                          Kestrix::IsRewardedVideoAvailable("revive_video");
    // The two sets exclude each other: with the offer, scrape-again and no-thanks are visible
    // while next, advertisement and rank are hidden, and without it the reverse. Both sets are
    // written each time because the reused view may still carry the previous choice.
    ViewComponent* offer[] = {m_ViewScrapeAgainButton.get(), m_ViewNoThanksButton.get()};
    ViewComponent* next[] = {m_ViewNextButton.get(), m_ViewVictoryAd.get(), m_Rank.get()};
    for (ViewComponent* w : offer)
        if (w) m_OffersScrapeAgain ? w->ShowGroupByDefault() : w->HideGroup();
    for (ViewComponent* w : next)
        if (w) m_OffersScrapeAgain ? w->HideGroup() : w->ShowGroupByDefault();

    // Entrances are added for both sets whatever was chosen; the group calls above settle which
    // one is visible.
    InFrom(m_ViewScrapeAgainButton.get(), Edge::LEFT, 1.0f, 1.0f);
    InFromCentre(m_ViewNoThanksButton.get(), 1.0f, 3.0f);
    InFromCentre(m_ViewVictoryAd.get(), 1.0f, 1.0f);
    InFrom(m_ViewShopButton.get(), Edge::LEFT, 1.0f, 1.0f);
    InFrom(m_ViewNextButton.get(), Edge::LEFT, 1.0f, 1.0f);
    // Settings and score use TakenOver here and HandedOver in DefineHideAnim, unlike the other
    // widgets; keep the two calls paired.
    TakenOver(m_ViewSettings.get(), Edge::LEFT, 1.0f, 1.0f);
    InFrom(m_ViewTitle.get(), Edge::UP, 1.0f, 1.0f);
    InFrom(m_Rank.get(), Edge::UP, 1.0f, 1.0f);
    InFrom(m_ViewHistoricalHigh.get(), Edge::UP, 1.0f, 1.0f);
    if (ViewZoningProgress* zones = m_ViewZoningProgress.get())
        HidesZones() ? zones->HideGroup() : zones->FadeTo(0.0f, 1.0f, 0.5f, 0.0f);
    TakenOver(m_Score.get(), Edge::DOWN, 1.0f, 1.0f);
    if (ViewBackground* background = m_ViewBackground.get())
        background->FadeTo(0.0f, 1.0f, 1.0f, 0.0f);
}

void VictoryView::DefineHideAnim() {
    View::DefineHideAnim();
    OutTo(m_ViewShopButton.get(), Edge::LEFT, 1.0f);
    HandedOver(m_ViewSettings.get(), 1.0f, Edge::LEFT, 1.0f);
    if (ViewBackground* background = m_ViewBackground.get())
        background->FadeTo(1.0f, 0.0f, 0.25f, 0.0f);
    HandedOver(m_Score.get(), 1.0f, Edge::DOWN, 1.0f);
    OutTo(m_ViewTitle.get(), Edge::UP, 1.0f);
    OutTo(m_ViewHistoricalHigh.get(), Edge::UP, 1.0f);
    OutTo(m_Rank.get(), Edge::UP, 1.0f);
    // Next and scrape-again come in from the left and leave to the right, whereas the shop button
    // goes back to the left.
    OutTo(m_ViewNextButton.get(), Edge::RIGHT, 1.0f);
    // The cohort is asked again here, so the control group gets no fade on the way out either.
    if (ViewZoningProgress* zones = m_ViewZoningProgress.get())
        HidesZones() ? zones->HideGroup() : zones->FadeTo(1.0f, 0.0f, 0.3f, 0.0f);
    OutTo(m_ViewScrapeAgainButton.get(), Edge::RIGHT, 1.0f);
    OutToCentre(m_ViewNoThanksButton.get(), 0.5f);
    OutToCentre(m_ViewVictoryAd.get(), 0.5f);
}
