/*
 * Records each brick's parent and local position at the start, detaches the bricks when the wall
 * breaks, and hides and reattaches them on reset. The vectors are matched by index, so a reset
 * before Start restores nothing.
 */
#include "game/obstacles/WallBroken.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void WallBroken::Start() {
    m_LocalPositions.clear();
    m_Parents.clear();
    for (const engine::Ref<engine::Rigidbody>& brick : _Bricks) {
        // An empty brick still gets an entry, so index i means the same brick in all three
        // vectors.
        m_LocalPositions.push_back(brick ? brick->transform().localPosition()
                                         : engine::Vector3::zero());
        m_Parents.emplace_back(brick ? brick->transform().parent() : nullptr);
    }
}

void WallBroken::Break() {
    for (const engine::Ref<engine::Rigidbody>& brick : _Bricks) {
        if (!brick) continue;
        brick->gameObject().SetActive(true);
        brick->transform().SetParent(nullptr, true);
    }
}

void WallBroken::ResetWallBroken() {
    for (size_t i = 0; i < _Bricks.size() && i < m_LocalPositions.size(); ++i) {
        engine::Rigidbody* brick = _Bricks[i].get();
        if (!brick) continue;
        brick->gameObject().SetActive(false);
        brick->transform().SetParent(m_Parents[i] ? m_Parents[i].get() : &transform(), false);
        brick->transform().SetLocalPosition(m_LocalPositions[i]);
    }
}
