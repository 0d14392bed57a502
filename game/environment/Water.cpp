/*
 * Swaps the renderer's material once at start; with no renderer or no material set, nothing
 * changes.
 */
#include "game/environment/Water.h"

#include "engine/render/MeshRenderer.h"

void Water::Awake() {
    m_MeshRenderer = GetComponent<engine::MeshRenderer>();
}

void Water::Start() {
    if (engine::MeshRenderer* renderer = m_MeshRenderer.get(); renderer && m_WaterMatLowPerf)
        renderer->SetMaterial(m_WaterMatLowPerf);
}
