#pragma once

#include "game/shop/CategoryConfig.h"
#include "game/shop/CategoryProgress.h"
#include "game/shop/CollectibleConfig.h"
#include "game/shop/CollectibleProgress.h"
#include "game/shop/LabelConfig.h"
#include "game/shop/PackConfig.h"
#include "game/shop/ShopConfig.h"
#include "game/shop/ShopProgress.h"
#include "game/shop/TradeInfo.h"

#include <memory>
#include <vector>

namespace OrvanePackages::Tool::Data {

// Every record the database holds: the authored configurations and the player's progress.
// Records are held by pointer so that references between them survive later additions.
struct DatabaseRecords {
    template <class T> using List = std::vector<std::unique_ptr<T>>;

    List<Collectible::LabelConfig> labels;
    List<Collectible::CollectibleConfig> collectibleConfigs;
    List<Collectible::PackConfig> packConfigs;
    List<Collectible::CategoryConfig> categoryConfigs;
    List<Meta::Shop::ShopConfig> shopConfigs;
    List<Tech::Trade::TradeInfo> tradeInfos;

    List<Collectible::CollectibleProgress> collectibleProgress;
    List<Collectible::CategoryProgress> categoryProgress;
    List<Meta::Shop::ShopProgress> shopProgress;

    // Any collectible configuration (plain, pack or category) with this id.
    const Collectible::CollectibleConfig* FindCollectibleConfig(int32_t id) const;

    void ClearProgress() {
        collectibleProgress.clear();
        categoryProgress.clear();
        shopProgress.clear();
    }
};

} // namespace OrvanePackages::Tool::Data
