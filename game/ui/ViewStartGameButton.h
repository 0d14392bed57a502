#pragma once

#include "engine/ui/EventHandlers.h"
#include "game/ui/ViewComponent.h"

// "Tap to play": starts the level as the finger goes down on it. From level 4, when the partner's
// rewarded placement is ready and no skin is being tried, the reward wheel opens first and the
// level starts once its video is over.
class ViewStartGameButton : public ViewComponent, public engine::ui::IPointerDownHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void StartGame();
    void OnRewardedVideoCompleted(bool completed);

    // Whether a press opens the wheel instead of starting at once.
    static bool WantsRewardWheel();
};
