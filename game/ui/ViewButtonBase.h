#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

namespace engine::ui {
class Button;
}

// A widget that is a button: it takes the first button among its descendants (inactive ones
// included) when created and answers its clicks with OnClick.
class ViewButtonBase : public ViewComponent {
public:
    virtual void OnClick() = 0;
    engine::ui::Button* Button() const { return m_Button.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::ui::Button> m_Button;
};
