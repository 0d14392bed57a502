#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

// One look of a glass obstacle (clear glass or ice): the intact pane and the broken one whose
// shards are rigid bodies.
class GlassVisual : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_IntactObject;
    engine::Ref<engine::GameObject> m_BrokenObject;
    std::vector<engine::Ref<engine::Rigidbody>> BrokenParts;

    void ShowIntact(bool visible);
    void ShowBroken(bool visible);

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
