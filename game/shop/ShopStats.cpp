/*
 * Works out the shop's figures for the run report and the cheapest price the player can pay now.
 * Note reads the database records into static fields, and AddReportProvider has it run both on the
 * database's notifications and just before the values are set in the report. Because the fields
 * are static, the last noted figures remain when Note finds the database closed.
 */
#include "game/shop/ShopStats.h"

#include "engine/platform/RunReport.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/rewards/CurrencyHelper.h"
#include "game/shop/Category.h"
#include "game/shop/CategoryConfig.h"
#include "game/shop/CollectibleViewModel.h"
#include "game/shop/Database.h"
#include "game/shop/FabricFacade.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopConfig.h"
#include "game/shop/SkinController.h"
#include "game/shop/TradeCenter.h"

#include <cmath>
#include <set>

namespace OrvanePackages::Meta::Shop {

using OrvanePackages::Tech::Structure::FabricFacade;
using OrvanePackages::Tech::Trade::TradeCenter;
using OrvanePackages::Tool::Collectible::CollectibleViewModel;

double ShopStats::CheapestAffordable(const std::vector<Category*>& pages) {
    auto& retailer = FabricFacade::Retailer();
    const TradeCenter* trade = retailer.GetService<TradeCenter>();
    const CollectibleViewModel* items = retailer.GetViewModel<CollectibleViewModel>();
    if (!trade || !items) return -1.0;
    // Negative means nothing affordable found yet. With 400 in hand and page prices of 500, 300
    // and 350, the 500 is skipped, 300 is taken and 350 does not replace it.
    double cheapest = -1.0;
    for (const Category* page : pages) {
        if (!page || !page->IsPurchasable() || !page->HasNext()) continue;
        const auto* currency = items->FindWithConfigId(page->CurrencyId());
        if (!currency) continue;
        // Coins of the last levels join the shop's currency when the shop opens.
        const double balance =
            currency->Amount() +
            engine::PlayerPrefs::GetInt(CurrencyHelper::PendingCurrencyKey(page->CurrencyId()), 0);
        // Priced through Shop::TradeFunction, which the shop screen trades with too, so this
        // figure follows the purchases already made on the page.
        const double price =
            trade->ConversionFor(page->CurrencyId(), page->Id(), 1.0,
                                 [page](double p) { return Shop::TradeFunction(*page, p); });
        if (!std::isfinite(price) || price > balance) continue;
        if (cheapest < 0.0 || price < cheapest) cheapest = price;
    }
    return cheapest;
}

void ShopStats::Note() {
    using OrvanePackages::Tool::Data::Database;
    if (!Database::IsInitialized()) return;
    const auto& records = Database::Records();
    if (records.shopConfigs.empty()) return;
    const ShopConfig& config = *records.shopConfigs.front();
    auto progressOf =
        [&](int32_t id) -> const OrvanePackages::Tool::Collectible::CollectibleProgress* {
        for (const auto& p : records.collectibleProgress)
            if (p->configId == id) return p.get();
        return nullptr;
    };
    std::set<int32_t> owned; // a page listed twice counts its items once
    for (int32_t categoryId : config.categoryIds) {
        const auto* category = records.FindCollectibleConfig(categoryId);
        const auto* composite =
            dynamic_cast<const OrvanePackages::Tool::Collectible::CategoryConfig*>(category);
        if (!composite) continue;
        for (int32_t id : composite->collectibles) {
            const auto* item = records.FindCollectibleConfig(id);
            const auto* progress = progressOf(id);
            // An item counts as owned only at its full amount: with a maxAmount of 1, an amount of
            // 0 does not count and 1 does.
            if (item && progress && progress->amount >= item->maxAmount) owned.insert(id);
        }
    }
    skinsOwned = static_cast<int64_t>(owned.size());
    // Cleared first, so that having no worn item and no used item leaves 0 and not an earlier
    // choice.
    skinSelected = 0;
    if (SkinController::Instance)
        if (const auto* worn = SkinController::Instance->WornItem()) {
            // A worn item takes precedence over the first category's record, which is then not
            // looked at.
            skinSelected = worn->Id();
            return;
        }
    if (!config.categoryIds.empty())
        for (const auto& p : records.categoryProgress)
            if (p->configId == config.categoryIds.front()) skinSelected = p->usedCollectibleId;
}

void ShopStats::AddReportProvider() {
    // Its address serves as the subscription's owner key, and being static it stays valid for the
    // program's life.
    static const int owner = 0;
    OrvanePackages::Tool::Data::Database::Subscribe(&owner, [] { Note(); });
    engine::RunReport::AddProvider("shop", [] {
        using engine::RunReport;
        Note();
        RunReport::Set("purchases", RunReport::Value(purchases));
        RunReport::Set("skins_owned", RunReport::Value(skinsOwned));
        RunReport::Set("skin_selected", RunReport::Value(skinSelected));
    });
}

} // namespace OrvanePackages::Meta::Shop
