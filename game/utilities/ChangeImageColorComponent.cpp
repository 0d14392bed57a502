/*
 * Reads and writes a UI image's colour for the shared blend; with no image the start is NewColor
 * and writes do nothing.
 */
#include "game/utilities/ChangeImageColorComponent.h"

#include "engine/ui/Image.h"

engine::Color ChangeImageColorComponent::ReadColor() const {
    const engine::ui::Image* image = ImageComponent.get();
    return image ? image->color : NewColor;
}

void ChangeImageColorComponent::ApplyColor(engine::Color color) {
    if (engine::ui::Image* image = ImageComponent.get()) image->color = color;
}
