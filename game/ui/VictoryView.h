#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

class ViewScore;
class ViewBackground;
class ViewTitle;
class ViewNextButton;
class ViewSettings;
class ViewShopButton;
class ViewScrapeAgainButton;
class ViewNoThanksButton;
class ViewVictoryAd;
class ViewHistoricalHigh;
class ViewRank;
class ViewZoningProgress;

// The victory screen (WIN): score, new-best badge, rank teaser, next level or, in cohort
// "ScrapeAgainV2" with a video ready, the scrape-again offer; a native advertisement below.
class VictoryView : public View {
public:
    void Show(View* _PreviousView) override;
    void Hide(View* _NextView) override;

    // The offer chosen when the show sequence was built.
    bool OffersScrapeAgain() const { return m_OffersScrapeAgain; }

protected:
    void Awake() override;
    void DefineShowAnim() override;
    void DefineHideAnim() override;

private:
    engine::Ref<ViewScore> m_Score;
    engine::Ref<ViewBackground> m_ViewBackground;
    engine::Ref<ViewTitle> m_ViewTitle;
    engine::Ref<ViewNextButton> m_ViewNextButton;
    engine::Ref<ViewSettings> m_ViewSettings;
    engine::Ref<ViewZoningProgress> m_ViewZoningProgress;
    engine::Ref<ViewShopButton> m_ViewShopButton;
    engine::Ref<ViewScrapeAgainButton> m_ViewScrapeAgainButton;
    engine::Ref<ViewNoThanksButton> m_ViewNoThanksButton;
    engine::Ref<ViewVictoryAd> m_ViewVictoryAd;
    engine::Ref<ViewHistoricalHigh> m_ViewHistoricalHigh;
    engine::Ref<ViewRank> m_Rank;
    bool m_OffersScrapeAgain = false;
};
