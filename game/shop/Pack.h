#pragma once

#include "game/shop/Collectible.h"
#include "game/shop/PackConfig.h"

#include <vector>

namespace OrvanePackages::Tool::Collectible {

// A bundle: each unit collected grants every content item by its amount.
class Pack : public Collectible {
public:
    Pack(const PackConfig& config, CollectibleProgress& progress);

    std::vector<Collectible*> Collectibles;
    // Amounts parallel to Collectibles.
    std::vector<int32_t> CollectiblesAmounts;

    void Resolve(const std::vector<Collectible*>& all);
    bool CollectDelta(double delta, bool isSoftCollect = false) override;

private:
    const PackConfig& m_Config;
};

} // namespace OrvanePackages::Tool::Collectible
