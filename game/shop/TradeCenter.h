#pragma once

#include "game/shop/CollectibleViewModel.h"
#include "game/shop/Service.h"
#include "game/shop/TradeInfo.h"

#include <functional>
#include <vector>

namespace OrvanePackages::Tech::Trade {

// Prices in one collectible of others, and the exchange itself.
class TradeCenter : public OrvanePackages::Tech::Structure::Service<
                        OrvanePackages::Tool::Collectible::CollectibleViewModel> {
public:
    using TradeFunction = std::function<double(double)>;

    std::vector<const TradeInfo*> info;

    const TradeInfo* GetTradeInfo(int32_t id) const;
    // What `amount` of `to` costs in `from` (NaN when no record prices it), through `func`.
    double ConversionFor(int32_t from, int32_t to, double amount, const TradeFunction& func) const;
    bool CanAfford(int32_t from, int32_t to, double amount, const TradeFunction& func) const;
    // Pays and collects, as one saved change; true when it happened.
    bool Convert(int32_t from, int32_t to, double amount, const TradeFunction& func);

protected:
    void OnInitializationComplete() override;
    void DisposeManaged() override { info.clear(); }
    void DisposeUnmanaged() override {}

private:
    double Search(int32_t from, int32_t to, double amount, std::vector<int32_t>& visiting) const;
};

} // namespace OrvanePackages::Tech::Trade
