#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

class ViewScrapeAgainButton;

// The scrape-again offer (SCRAPE_AGAIN): replay the finish for a video, 5 s, in slow motion.
class ScrapeAgainView : public View {
public:
    void Show(View* _PreviousView) override;

protected:
    void Awake() override;
    void DefineShowAnim() override;
    void DefineHideAnim() override;

private:
    engine::Ref<ViewScrapeAgainButton> m_ViewScrapeAgainButton;
};
