/*
 * Passes an engine button's clicks and the pointer's presses and releases on to events.
 */
#include "game/shop/ButtonHandler.h"

namespace OrvanePackages::Tech::Buttons {

void ButtonHandler::Awake() {
    if (!button) button = GetComponent<engine::ui::Button>();
    // OnClick is called virtually, so a subclass such as ButtonRV receives the click first.
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
}

void ButtonHandler::OnDestroy() {
    if (button) button->onClick.RemoveListener(this);
}

void ButtonHandler::OnClick() {
    OnClicked.Invoke();
}

void ButtonHandler::OnPointerDown(engine::ui::PointerEventData&) {
    OnDown.Invoke();
}

void ButtonHandler::OnPointerUp(engine::ui::PointerEventData&) {
    OnUp.Invoke();
}

} // namespace OrvanePackages::Tech::Buttons
