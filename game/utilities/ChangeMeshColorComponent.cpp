/*
 * Blends all materials of a mesh from a single start colour, so those that differ from the first
 * join its blend at the first step. Null materials are skipped.
 */
#include "game/utilities/ChangeMeshColorComponent.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

engine::Color ChangeMeshColorComponent::ReadColor() const {
    engine::MeshRenderer* mesh = MeshRendererComponent.get();
    engine::Material* first = mesh ? mesh->material() : nullptr;
    return first ? first->color() : NewColor;
}

void ChangeMeshColorComponent::ApplyColor(engine::Color color) {
    if (engine::MeshRenderer* mesh = MeshRendererComponent.get())
        for (engine::Material* material : mesh->GetMaterials())
            if (material) material->SetColor(color);
}

// "_TintColor" is set just here, after the last ApplyColor, so it changes in one step and does not
// blend.
void ChangeMeshColorComponent::OnReached() {
    if (engine::MeshRenderer* mesh = MeshRendererComponent.get())
        for (engine::Material* material : mesh->GetMaterials())
            if (material) material->SetColor("_TintColor", NewColor);
}
