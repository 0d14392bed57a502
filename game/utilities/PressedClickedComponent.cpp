/*
 * Turns pointer events into two flags; a release raises isclick, which stays set until LateUpdate
 * clears it.
 */
#include "game/utilities/PressedClickedComponent.h"

void PressedClickedComponent::OnPointerDown(engine::ui::PointerEventData& eventData) {
    (void)eventData;
    ispressed = true;
}

void PressedClickedComponent::OnPointerUp(engine::ui::PointerEventData& eventData) {
    (void)eventData;
    ispressed = false;
    isclick = true;
}
