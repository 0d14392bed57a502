#pragma once

#include "engine/reflect/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Runs onClick (the calls wired in content, then listeners added by code) when it is clicked
// while it may be used.
class Button : public Selectable, public IPointerClickHandler {
public:
    PersistentEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A click from code (the same checks as a pointer click).
    void Press();
};

} // namespace engine::ui
