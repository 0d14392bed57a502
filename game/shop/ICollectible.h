/*
 * Contract for something the player holds in an amount: callers read its identity and display
 * data, and change the amount through CollectDelta or Reset. amountChanged reports the delta
 * actually collected, which can be smaller than the delta asked for.
 */
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

class ICollectible;
// (collectible, delta actually collected)
using AmountChanged = engine::Event<ICollectible&, double>;

// A copy by value, so it does not follow later changes of the collectible it was taken from.
struct DisplayInformation {
    std::string name;
    std::string icon;
    std::string color;
    double amount = 0.0;
};

class ICollectible {
public:
    virtual ~ICollectible() = default;
    virtual int32_t Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual double Amount() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual const std::string& Color() const = 0;
    virtual const std::string& Prefab() const = 0;
    virtual const std::vector<int32_t>& Tags() const = 0;
    virtual bool IsMaxedOut() const = 0;
    virtual AmountChanged& amountChanged() = 0;
    // 0 <= Amount + delta <= maxAmount.
    virtual bool CanCollect(double delta) const = 0;
    // Unless soft, only when CanCollect(delta); true when anything was collected.
    virtual bool CollectDelta(double delta, bool isSoftCollect = false) = 0;
    virtual DisplayInformation GetDisplayInformation() const = 0;
    virtual void Reset() = 0;
};

} // namespace OrvanePackages::Tool::Collectible
