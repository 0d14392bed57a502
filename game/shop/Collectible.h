#pragma once

#include "game/shop/CollectibleConfig.h"
#include "game/shop/CollectibleProgress.h"
#include "game/shop/ICollectible.h"

namespace OrvanePackages::Tool::Collectible {

// A plain collectible: an amount bounded by [0, maxAmount], kept in its progress record.
// Every change is saved at once.
class Collectible : public ICollectible {
public:
    Collectible(const CollectibleConfig& config, CollectibleProgress& progress);

    int32_t Id() const override { return m_Config.id; }
    const std::string& Name() const override { return m_Config.name; }
    double Amount() const override { return m_Progress.amount; }
    double MaxAmount() const { return m_Config.maxAmount; }
    const std::string& Icon() const override { return m_Config.icon; }
    const std::string& Color() const override { return m_Config.color; }
    const std::string& Prefab() const override { return m_Config.prefab; }
    const std::vector<int32_t>& Tags() const override { return m_Config.labels; }
    bool IsMaxedOut() const override { return Amount() >= MaxAmount(); }
    AmountChanged& amountChanged() override { return m_AmountChanged; }
    bool CanCollect(double delta) const override;
    bool CollectDelta(double delta, bool isSoftCollect = false) override;
    DisplayInformation GetDisplayInformation() const override;
    void Reset() override;

    const CollectibleConfig& Config() const { return m_Config; }

protected:
    // Sets the amount within its bounds, saves and tells; returns the change.
    double SetAmount(double value);

private:
    const CollectibleConfig& m_Config;
    CollectibleProgress& m_Progress;
    AmountChanged m_AmountChanged;
};

} // namespace OrvanePackages::Tool::Collectible
