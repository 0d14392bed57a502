#pragma once

#include "engine/core/Event.h"
#include "game/shop/Category.h"
#include "game/shop/LabelConfig.h"
#include "game/shop/ShopConfig.h"
#include "game/shop/ShopProgress.h"
#include "game/shop/Timer.h"
#include "game/shop/ViewModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrvanePackages::Meta::Shop {

using OrvanePackages::Tool::Collectible::Category;
using OrvanePackages::Tool::Collectible::Collectible;

// The shop's tabs and pages, the open one, and the shop's statistics.
class Shop : public OrvanePackages::Tech::Structure::ViewModel {
public:
    using CategoryChanged = engine::Event<Category*, Category*>; // (previous, new)

    Category* category = nullptr; // the open tab; none while closed
    std::vector<Category*> Pages; // the pages of the open tab
    int32_t SubTagIndex = 0;
    std::vector<Category*> fullCategoryList;
    const ShopConfig* config = nullptr;
    std::unique_ptr<OrvanePackages::Tech::Times::Timer> shopDurationTimer;
    ShopProgress* progress = nullptr;
    CategoryChanged categoryChanged;

    Category* Page() const;
    int32_t RewardPackId() const { return config ? config->packDataId : 0; }
    int32_t NumberOfPurchaseDone() const { return progress ? progress->numberOfPurchaseDone : 0; }
    int32_t ModuleOpenCount() const { return progress ? progress->moduleOpenCount : 0; }
    int32_t RewardedVideoWatched() const { return progress ? progress->rewardedVideoWatched : 0; }
    int32_t TotalSecondSpentInShop() const {
        return progress ? progress->totalSecondSpentInShop : 0;
    }
    int32_t LastOpeningTotalSecondSpentInShop() const {
        return progress ? progress->lastOpeningTotalSecondSpentInShop : 0;
    }

    // The price of the next purchase in `page` from its base `price`: each purchase made there
    // adds (multiplier - 1) times the base. The shop screen trades through it.
    static double TradeFunction(const Category& page, double price);

    // The categories in config.categoryIds order (an id listed twice is listed twice); then
    // the shop is ready.
    void FillTags(const std::vector<Category*>& categories);
    void ChangePage(int32_t index);
    void SetCategory(Category* newCategory);
    void SetCategory(int32_t categoryId);
    Category* GetCategory(Category* newCategory) const;
    Category* GetCategory(int32_t categoryId) const;
    void IncreaseRvWatchedCount();
    // Counts a purchase.
    void Collect();
    void Show();
    void Hide();
    void Reset();
    // Records the player's own choice of an item (not the selection a tab shows when it opens).
    void ChooseCollectible(const Collectible& item);
    // The player's last choice when it is owned and carries the label; otherwise the chosen item
    // of the first category of this main tag that has one; otherwise that of the first category
    // whose items carry the label.
    Collectible* GetCurrentlyUsedCollectibleFor(int32_t mainLabel) const;
    // The page of the open tab that holds the item, or null.
    Category* PageOf(const Collectible& item) const;
    Collectible* GetCurrentlyUsedCollectibleFor(
        const OrvanePackages::Tool::Collectible::LabelConfig& mainLabel) const {
        return GetCurrentlyUsedCollectibleFor(mainLabel.id);
    }

protected:
    void InitializeViewModel() override;
    void DisposeManaged() override;
    void DisposeUnmanaged() override {}

private:
    void InitialiseCurrentlyUsedCollectible();
    void SetPageList(Category* selected);
    void OnShopTimerTicked(OrvanePackages::Tech::Times::Timer& timer);
};

} // namespace OrvanePackages::Meta::Shop
