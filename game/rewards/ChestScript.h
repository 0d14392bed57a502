#pragma once

#include "engine/core/Ref.h"
#include "game/obstacles/BreakableObstacle.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}
class IBox;

// A chest on the track that anything breaks (resistance 0): it falls apart, pays its coins and
// opens its box, but only while that box can be opened.
class ChestScript : public BreakableObstacle {
public:
    ChestScript() : BreakableObstacle(0) {}

    engine::Ref<engine::GameObject> AssociateBox;
    int32_t CoinsTogive = 10;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToRemove;

    IBox* Box() const;
    void Break(Breaker& _Breaker) override;
    void RemoveSomeObjects();
};
