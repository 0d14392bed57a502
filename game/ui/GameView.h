#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

class ViewCurrentLevel;
class ViewProgressBar;
class ViewCurrency;
class ViewScore;

// The in-level overlay (PLAY, FINISH): level, progress bar, coins and score.
class GameView : public View {
public:
    void Show(View* _PreviousView) override;

protected:
    void Awake() override;
    void DefineShowAnim() override;
    void DefineHideAnim() override;

private:
    engine::Ref<ViewCurrentLevel> m_CurrentLevel;
    engine::Ref<ViewProgressBar> m_ProgressBar;
    engine::Ref<ViewCurrency> m_Currency;
    engine::Ref<ViewScore> m_Score;
};
