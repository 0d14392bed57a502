#pragma once

#include "engine/core/Event.h"
#include "game/shop/ButtonHandler.h"

namespace OrvanePackages::Tech::Buttons {

// A button that plays the rewarded video "gold_mfzs" and tells whether it was watched.
class ButtonRV : public ButtonHandler {
public:
    static constexpr const char* c_Placement = "gold_mfzs";

    engine::Event<bool> onRVLoaded;
    engine::Event<bool> onRVCompleted;
    bool isInitialized = false;

protected:
    void Start() override;
    void OnClick() override;
};

} // namespace OrvanePackages::Tech::Buttons
