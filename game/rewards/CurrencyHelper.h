#pragma once

#include "game/shop/View.h"

#include <cstdint>
#include <string>

namespace OrvanePackages::Tool::Collectible {
class CollectibleViewModel;
class ICollectible;
} // namespace OrvanePackages::Tool::Collectible

// Mirrors every gain of the coin balance into the shop's currency, the collectible `id`. A gain
// made before the shop's collectibles are loaded waits in the stored integer
// PendingCurrencyKey(id), which the collectibles take in (and clear) when they load, so no gain
// is lost and none counts twice. A payment from the shop's coins lowers the coin balance as well,
// so the balance the screens show is what can still be spent.
class CurrencyHelper : public OrvanePackages::Tech::Structure::View {
public:
    int32_t id = 1; // the coin collectible in the shop's data
    OrvanePackages::Tool::Collectible::CollectibleViewModel* collectibleViewModel = nullptr;

    static constexpr const char* c_PendingCurrencyPrefix = "PendingCurrency";
    static std::string PendingCurrencyKey(int32_t id);

    // Virtual so that tests can watch the gains.
    virtual void AddMoney(int32_t amount);

protected:
    bool ReceivesUpdates() const override { return true; }
    void Update() override;

    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

private:
    void StorePending(int32_t amount);
    void OnCoinsChanged(double delta);

    OrvanePackages::Tool::Collectible::ICollectible* m_Coins = nullptr;
};
