/*
 * Binds the shared colour blend to a UI text, which gives the start colour and takes each step's
 * result.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/utilities/ChangeColorComponent.h"

namespace engine::ui {
class Text;
}

// Recolours a UI text.
class ChangeTextColorComponent : public ChangeColorComponent {
public:
    engine::Ref<engine::ui::Text> TextComponent;

protected:
    engine::Color ReadColor() const override;
    void ApplyColor(engine::Color color) override;
};
