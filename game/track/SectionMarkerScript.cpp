#include "game/track/SectionMarkerScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void SectionMarkerScript::SetLenght() {
    engine::Transform& t = transform();
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale({s.x, s.y, float(Lenght) * 12.0f});
}

void SectionMarkerScript::IsolateMaterial() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || !ArrowMaterialRef) return;
    // The arrow is tinted per marker while designing, so it gets a copy of its own.
    ArrowMaterial = std::make_shared<engine::Material>(*ArrowMaterialRef);
    std::shared_ptr<engine::Material> first =
        renderer->sharedMaterials().empty() ? nullptr : renderer->sharedMaterials().front();
    renderer->SetSharedMaterials({first, ArrowMaterial});
}
