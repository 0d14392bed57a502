/*
 * Ties the replay to a completed video: an unfinished one changes nothing, nor does an answer that
 * finds the button or the LevelManagerScript gone.
 */
#include "game/ui/ScrapeAgainButton.h"

#include "engine/core/Ref.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/Kestrix.h"

void ScrapeAgainButton::CALLBACK_buttonClicked() {
    engine::Ref<ScrapeAgainButton> self = this;
    Kestrix::ShowRewardedVideo([self](bool completed) {
        if (ScrapeAgainButton* button = self.get()) button->WatchedRV(completed);
    });
}

void ScrapeAgainButton::WatchedRV(bool completed) {
    if (!completed) return;
    if (LevelManagerScript* levels = LevelManagerScript::Instance()) levels->ReplayFinishLine();
}
