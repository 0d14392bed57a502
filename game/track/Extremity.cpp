/*
 * Alters the cap once at start and leaves it untouched outside cohort "Perfect". The stretch along
 * z comes before the material check, so it happens even when no gold material is assigned.
 */
#include "game/track/Extremity.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/publisher/Kestrix.h"

#include <algorithm>

void Extremity::Start() {
    if (Kestrix::GetPlayerCohort() != "Perfect") return;
    engine::Transform& t = transform();
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale({s.x, s.y, s.z * 3.0f});
    if (!m_GoldMat) {
        engine::Log::Error("No golden material assigned on extremity");
        return;
    }
    if (!m_MeshRenderer) m_MeshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
    if (engine::MeshRenderer* renderer = m_MeshRenderer.get()) {
        // One entry for each existing material slot, and at least one for a renderer that has
        // none.
        std::vector<std::shared_ptr<engine::Material>> gold(
            std::max<size_t>(1, renderer->sharedMaterials().size()), m_GoldMat);
        renderer->SetSharedMaterials(std::move(gold));
    }
}
