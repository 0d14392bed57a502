/*
 * Stages the offer around one button, looked up in Awake, which gets its countdown in Show and
 * slides in and out at the left edge.
 */
#include "game/ui/ScrapeAgainView.h"

#include "game/ui/ViewScrapeAgainButton.h"
#include "game/utilities/TimeManager.h"

using Orvane::Helper::Edge;

void ScrapeAgainView::Awake() {
    View::Awake();
    m_ViewScrapeAgainButton = GetViewComponent<ViewScrapeAgainButton>();
}

void ScrapeAgainView::Show(View* _PreviousView) {
    View::Show(_PreviousView);
    if (ViewScrapeAgainButton* button = m_ViewScrapeAgainButton.get()) button->StartCountDown(5.0f);
}

void ScrapeAgainView::DefineShowAnim() {
    View::DefineShowAnim();
    // Paired with StopSlowMotion in DefineHideAnim; without that call nothing in this view would
    // end the slow motion.
    if (TimeManager* time = TimeManager::Instance()) time->StartSlowMotion(0.1f, 0.1f);
    // The post-processing effect of the offer joins with the effects.
    InFrom(m_ViewScrapeAgainButton.get(), Edge::LEFT, 1.0f, 0.0f);
}

void ScrapeAgainView::DefineHideAnim() {
    View::DefineHideAnim();
    if (TimeManager* time = TimeManager::Instance()) time->StopSlowMotion(0.1f);
    OutTo(m_ViewScrapeAgainButton.get(), Edge::LEFT, 1.0f);
}
