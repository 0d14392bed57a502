#include "game/shop/ButtonRV.h"

#include "game/publisher/Kestrix.h"

namespace OrvanePackages::Tech::Buttons {

void ButtonRV::Start() {
    // The SDK keeps the callback: it must not reach a button destroyed meanwhile.
    engine::Ref<ButtonRV> self(this);
    Kestrix::SubscribeOnRewardedVideoLoaded([self](bool loaded) {
        if (ButtonRV* b = self.get(); b && b->isInitialized) b->onRVLoaded.Invoke(loaded);
    });
    isInitialized = true;
}

void ButtonRV::OnClick() {
    if (!button || !button->IsInteractable()) return;
    ButtonHandler::OnClick();
    engine::Ref<ButtonRV> self(this);
    Kestrix::ShowRewardedVideo(
        [self](bool completed) {
            if (ButtonRV* b = self.get(); b && b->isInitialized) b->onRVCompleted.Invoke(completed);
        },
        c_Placement);
}

} // namespace OrvanePackages::Tech::Buttons
