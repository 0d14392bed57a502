#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class ButtonScript;

// The press state of a ButtonScript's background: pressed from pointer down to pointer up; the
// up is the button's click.
class ButtonPressed : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    bool ispressed = false;
    engine::Ref<ButtonScript> ThisButtonScript;

    bool IsPressed() const { return ispressed; }
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
