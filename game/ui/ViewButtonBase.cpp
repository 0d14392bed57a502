/*
 * Connects the first button below the widget to the subclass's OnClick, and disconnects it on
 * destruction.
 */
#include "game/ui/ViewButtonBase.h"

#include "engine/ui/Button.h"

void ViewButtonBase::Awake() {
    ViewComponent::Awake();
    m_Button = GetComponentInChildren<engine::ui::Button>(true);
    if (engine::ui::Button* button = m_Button.get()) {
        // The listener holds a Ref and checks it, so a click is dropped once the widget is gone.
        engine::Ref<ViewButtonBase> self = this;
        button->onClick.AddListener(this, [self] {
            if (ViewButtonBase* widget = self.get()) widget->OnClick();
        });
    }
}

void ViewButtonBase::OnDestroy() {
    if (engine::ui::Button* button = m_Button.get()) button->onClick.RemoveListener(this);
}
