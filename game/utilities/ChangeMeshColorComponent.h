#pragma once

#include "engine/core/Ref.h"
#include "game/utilities/ChangeColorComponent.h"

namespace engine {
class MeshRenderer;
}

// Recolours every material of a mesh renderer (its own copies: the shared assets stay as they
// are). The start colour is the first material's; at the end "_TintColor" follows too.
class ChangeMeshColorComponent : public ChangeColorComponent {
public:
    engine::Ref<engine::MeshRenderer> MeshRendererComponent;

protected:
    engine::Color ReadColor() const override;
    void ApplyColor(engine::Color color) override;
    void OnReached() override;
};
