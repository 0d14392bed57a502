#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// The pointer state of a UI element, for code that polls it: pressed while the pointer is down
// on it; clicked for the rest of the frame in which it was released.
class PressedClickedComponent : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler {
public:
    bool ispressed = false;
    bool isclick = false;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    // After all objects have updated: the click has been seen by this frame's readers.
    void LateUpdate() override { isclick = false; }
};
