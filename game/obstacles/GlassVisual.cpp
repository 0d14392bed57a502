/*
 * Finds the shards when the object wakes and switches the intact and broken objects on or off,
 * skipping one that is not set.
 */
#include "game/obstacles/GlassVisual.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void GlassVisual::Awake() {
    // Clearing first keeps a repeated call from listing shards twice.
    BrokenParts.clear();
    for (engine::Rigidbody* part : GetComponentsInChildren<engine::Rigidbody>(true))
        BrokenParts.emplace_back(part);
}

void GlassVisual::ShowIntact(bool visible) {
    if (m_IntactObject) m_IntactObject->SetActive(visible);
}

void GlassVisual::ShowBroken(bool visible) {
    if (m_BrokenObject) m_BrokenObject->SetActive(visible);
}
