/*
 * Clicks reach this component through the engine button's onClick, while presses and releases
 * arrive through the pointer interfaces and so do not depend on `button`.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace OrvanePackages::Tech::Buttons {

// A button's clicks, presses and releases as events (the engine button beside it when unset).
class ButtonHandler : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Event<> OnClicked;
    engine::Event<> OnDown;
    engine::Event<> OnUp;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }
    // OnClicked is raised here, so an override has to call this version to keep the event;
    // ButtonRV does so after checking that the button is interactable.
    virtual void OnClick();
};

} // namespace OrvanePackages::Tech::Buttons
