#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

namespace engine::ui {
class Image;
}

// The scrape-again offer's countdown: its fill empties in real seconds (the offer runs in slow
// motion) and the offer expires into FINISH.
class ViewScrapeAgainButton : public ViewComponent {
public:
    engine::Ref<engine::ui::Image> Rewind_fill;
    float CountDown = 0.0f;
    float Timer = 0.0f;

    void StartCountDown(float CountDownValue);

protected:
    void Update() override;
    bool ReceivesUpdates() const override { return true; }
};
