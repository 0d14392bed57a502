#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class IBox;

// An arrangement of reward boxes (its direct children). Behind the finish gate the boxes are
// laid end to end from the pattern's origin; along the track they keep their template places.
class LootBoxPatternScript : public engine::Component {
public:
    bool FinishLinePattern = false;
    // The box components (each an IBox) in child order; a box destroyed on its own reads null.
    std::vector<engine::Ref<engine::Component>> Boxes;

    // Box i, null when it is gone or out of range.
    IBox* GetBox(size_t i) const;

    void OrganizeLootBoxes();
    // Jackpot boxes Scale times deeper, deadly ones Scale times shallower, then laid out again.
    void ResizeJackpot(float Scale);
    void LockAllBoxes();
    void UnLockAllBoxes();
    // The index of `box` in Boxes, -1 when it is not there.
    int IndexOf(const IBox* box) const;

protected:
    void Awake() override;
    void Start() override;
    bool ReceivesUpdates() const override { return false; }
};
