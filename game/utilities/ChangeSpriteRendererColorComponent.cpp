/*
 * Reads and writes a sprite renderer's colour for the shared blend; with no renderer the start is
 * NewColor and writes do nothing.
 */
#include "game/utilities/ChangeSpriteRendererColorComponent.h"

#include "engine/render/SpriteRenderer.h"

engine::Color ChangeSpriteRendererColorComponent::ReadColor() const {
    const engine::SpriteRenderer* sprite = SpriteRendererComponent.get();
    return sprite ? sprite->color : NewColor;
}

void ChangeSpriteRendererColorComponent::ApplyColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = SpriteRendererComponent.get()) sprite->color = color;
}
