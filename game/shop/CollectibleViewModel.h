#pragma once

#include "engine/core/Event.h"
#include "game/shop/Category.h"
#include "game/shop/Collectible.h"
#include "game/shop/Pack.h"
#include "game/shop/ViewModel.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

// Every collectible of the game, built from the database's configurations and progress.
class CollectibleViewModel : public OrvanePackages::Tech::Structure::ViewModel {
public:
    // Coin gains mirrored before the shop could take them wait under this prefix + id.
    static constexpr const char* c_PendingCurrencyPrefix = "PendingCurrency";

    std::vector<std::unique_ptr<Collectible>> collectibles;
    std::vector<Collectible*> composites;
    engine::Event<ICollectible&, double> collectibleAmountChanged;

    Collectible* FindWithConfigId(int32_t _id) const;
    bool Collect(int32_t id, double amount);
    bool CanAfford(int32_t id, double amount) const;
    template <class T> std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& c : collectibles)
            if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    // Adds the gains stored under the pending key of every collectible and clears the keys
    // (after the amounts are saved, so a crash between the two cannot lose a gain).
    void TakePendingGains();

protected:
    void InitializeViewModel() override;
    void DisposeManaged() override;
    void DisposeUnmanaged() override {}
};

} // namespace OrvanePackages::Tool::Collectible
