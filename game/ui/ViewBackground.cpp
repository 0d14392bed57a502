/*
 * Looks up the backdrop's image once at creation, inactive children included.
 */
#include "game/ui/ViewBackground.h"

#include "engine/ui/Image.h"

void ViewBackground::Awake() {
    ViewComponent::Awake();
    m_Image = GetComponentInChildren<engine::ui::Image>(true);
}
