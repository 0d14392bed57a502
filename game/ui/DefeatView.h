#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

class ViewBestScore;
class ViewScore;
class ViewBackground;
class ViewTitle;
class ViewReviveButton;
class ViewNoThanksButton;
class ViewRestartButton;
class ViewSettings;
class ViewMegaRevive;
class ViewShopButton;
class ViewRank;
class NewScoreMessageView;
class ViewProgressGraph;

// The defeat screen (LOSE): score, best score, the revive offers when a video is ready (the mega
// revive in cohort "3lives") with "no thanks", or restart, and the chart of the last runs.
class DefeatView : public View {
public:
    enum class Offer { Restart, Revive, MegaRevive };

    void Show(View* _PreviousView) override;
    void Hide(View* _NextView) override;

    // The offer chosen when the show sequence was built.
    Offer ChosenOffer() const { return m_Offer; }

protected:
    void Awake() override;
    void DefineShowAnim() override;
    void DefineHideAnim() override;

private:
    engine::Ref<ViewBestScore> m_BestScore;
    engine::Ref<ViewScore> m_Score;
    engine::Ref<ViewBackground> m_ViewBackground;
    engine::Ref<ViewTitle> m_ViewTitle;
    engine::Ref<ViewReviveButton> m_ViewReviveButton;
    engine::Ref<ViewNoThanksButton> m_ViewNoThanksButton;
    engine::Ref<ViewProgressGraph> m_ViewProgressGraph;
    engine::Ref<ViewRestartButton> m_ViewRestartButton;
    engine::Ref<ViewSettings> m_ViewSettings;
    engine::Ref<ViewMegaRevive> m_ViewMegaReviveButton;
    engine::Ref<ViewShopButton> m_ViewShopButton;
    engine::Ref<ViewRank> m_ViewRank;
    engine::Ref<NewScoreMessageView> m_NewScoreMessageView;
    Offer m_Offer = Offer::Restart;
};
