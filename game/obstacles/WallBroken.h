#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

// The wall of older track elements: its own bricks, let loose by Break and put back in place
// by ResetWallBroken.
class WallBroken : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> _Bricks;

    void Break();
    void ResetWallBroken();

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    std::vector<engine::Vector3> m_LocalPositions;
    std::vector<engine::Ref<engine::Transform>> m_Parents;
};
