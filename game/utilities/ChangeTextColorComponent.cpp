/*
 * Reads and writes a UI text's colour for the shared blend; with no text the start is NewColor.
 */
#include "game/utilities/ChangeTextColorComponent.h"

#include "engine/ui/Text.h"

engine::Color ChangeTextColorComponent::ReadColor() const {
    const engine::ui::Text* text = TextComponent.get();
    return text ? text->color : NewColor;
}

void ChangeTextColorComponent::ApplyColor(engine::Color color) {
    if (engine::ui::Text* text = TextComponent.get()) text->color = color;
}
