#pragma once

#include <cstdint>

namespace engine {
class Transform;
}

namespace OrvanePackages::Tool::Collectible {

class ICollectible;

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
};

} // namespace OrvanePackages::Tool::Collectible
