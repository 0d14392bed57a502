/*
 * Binds the shared colour blend to a sprite renderer, which gives the start colour and takes the
 * result of each step.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/utilities/ChangeColorComponent.h"

namespace engine {
class SpriteRenderer;
}

// Recolours a sprite.
class ChangeSpriteRendererColorComponent : public ChangeColorComponent {
public:
    engine::Ref<engine::SpriteRenderer> SpriteRendererComponent;

protected:
    engine::Color ReadColor() const override;
    void ApplyColor(engine::Color color) override;
};
