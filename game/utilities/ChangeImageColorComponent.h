/*
 * Binds the shared colour blend to a UI image, which gives the start colour and takes the result
 * of each step.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/utilities/ChangeColorComponent.h"

namespace engine::ui {
class Image;
}

// Recolours a UI image.
class ChangeImageColorComponent : public ChangeColorComponent {
public:
    engine::Ref<engine::ui::Image> ImageComponent;

protected:
    engine::Color ReadColor() const override;
    void ApplyColor(engine::Color color) override;
};
