/*
 * Tracks whether the pointer is held on this object and, on release, invokes the click event of
 * the ButtonScript found on the parent.
 */
#include "game/ui/ButtonPressed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/ButtonScript.h"

void ButtonPressed::Awake() {
    if (engine::Transform* parent = transform().parent())
        ThisButtonScript = parent->gameObject().GetComponent<ButtonScript>();
}

void ButtonPressed::OnPointerDown(engine::ui::PointerEventData&) {
    ispressed = true;
}

void ButtonPressed::OnPointerUp(engine::ui::PointerEventData&) {
    // A release without an earlier press here is ignored, so each press yields at most one click.
    if (!ispressed) return;
    ispressed = false;
    if (ButtonScript* button = ThisButtonScript.get()) button->ButtonClickEvent.Invoke();
}
