#pragma once

#include "engine/core/Ref.h"
#include "game/obstacles/BreakableObstacle.h"

#include <vector>

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
} // namespace engine

// A brick wall across the trunk. A big spiral (or the chisel in fever) knocks it down: its
// bricks tumble from the brick pool and the walls standing with it (Friends) fall too.
class WallScript : public BreakableObstacle {
public:
    WallScript() : BreakableObstacle(2) {}

    engine::Ref<engine::GameObject> BrokenWallRef;
    engine::Ref<engine::GameObject> UnbrokenWall;
    engine::Ref<engine::GameObject> AddPointsTextRef;
    std::vector<engine::Ref<WallScript>> Friends;
    float ResetDelay = 5.0f; // seconds of real time
    engine::Ref<engine::BoxCollider> Trigger;
    bool IsBroke = false;

    void Break(Breaker& _Breaker) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> m_TextPlaceHolder;
};
