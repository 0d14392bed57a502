#pragma once

#include <algorithm>
#include <cstdint>

#include "game/shop/ICollectible.h"

namespace engine {
class Transform;
}

namespace OrvanePackages::Tool::Collectible {

// A piece of the collection effects: a source the icons fly from, a counter they fly to, or an
// effect that flies them.
class IFxComponent {
public:
    virtual ~IFxComponent() = default;
    // Where a flight starts or ends.
    virtual engine::Transform* Root() const = 0;
    // The label and collectible ids it cares about; -1 means any.
    virtual int32_t TagObserved() const = 0;
    virtual int32_t CollectibleObserved() const = 0;
    virtual bool IsCandidateForCollectible(const ICollectible& collectible) const = 0;

    // The rule of counters and effects: a label id that is set must be among the collectible's
    // labels; then a collectible id that is set must be its id.
    static bool Observes(int32_t tagId, int32_t collectibleId, const ICollectible& collectible) {
        if (tagId >= 0) {
            const auto& tags = collectible.Tags();
            if (std::find(tags.begin(), tags.end(), tagId) == tags.end()) return false;
        }
        return collectibleId < 0 || collectible.Id() == collectibleId;
    }
};

} // namespace OrvanePackages::Tool::Collectible
