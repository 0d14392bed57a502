/*
 * Replaces the shared material list of the object's renderer with NewMaterials in Awake; without a
 * renderer it only logs a warning.
 */
#include "game/publisher/ChangeMaterialABtest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

void ChangeMaterialABtest::Awake() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Log::Warning("ChangeMaterialABtest on ", gameObject().name, " has no renderer");
        return;
    }
    renderer->SetSharedMaterials(NewMaterials);
}
