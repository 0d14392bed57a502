/*
 * Swaps the renderer's shared materials once at start if the player's cohort equals the test name;
 * otherwise the object keeps what it wears.
 */
#include "game/shop/NewMaterials.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/publisher/Kestrix.h"

void NewMaterials::Start() {
    m_Renderer = GetComponent<engine::Renderer>();
    if (ABTestName.empty() || ABTestName != Kestrix::GetPlayerCohort() || Mats.empty()) return;
    if (!m_Renderer) {
        engine::Log::Warning("NewMaterials on ", gameObject().name, " has no renderer");
        return;
    }
    m_Renderer->SetSharedMaterials(Mats);
}
