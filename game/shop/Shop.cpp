/*
 * Holds the state of the open shop: its categories, the selected one and the pages sharing that
 * one's main tag. FillTags must come before Show, since Show opens the first category of the list
 * it builds. Selecting a category rebuilds Pages and then raises categoryChanged, which views such
 * as the page dots follow. The player's counters and last choice live in the progress record, and
 * methods that write to it do nothing while it is missing.
 */
#include "game/shop/Shop.h"

#include "game/shop/CollectibleViewModel.h"
#include "game/shop/Database.h"
#include "game/shop/FabricFacade.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Meta::Shop {

using OrvanePackages::Tool::Data::Database;

namespace {
// In effect never ending (2^31 seconds).
constexpr float kShopTimerDuration = 2147483648.0f;
} // namespace

void Shop::InitializeViewModel() {
    progress = nullptr;
    config = nullptr;
    // The first record with a resolved configuration wins. progress and config are set together,
    // so either both are null or neither is.
    for (auto& p : Database::Records().shopProgress) {
        if (!p->GetConfig()) continue;
        progress = p.get();
        config = p->GetConfig();
        break;
    }
}

void Shop::DisposeManaged() {
    if (shopDurationTimer) shopDurationTimer->Dispose();
    shopDurationTimer.reset();
    // These lists hold plain pointers to categories owned elsewhere; clearing them destroys no
    // category.
    fullCategoryList.clear();
    Pages.clear();
    category = nullptr;
}

double Shop::TradeFunction(const Category& page, double price) {
    // The price grows by equal steps and does not compound: with multiplier 1.5, price 100 and 2
    // purchases done it is (0.5 * 2 + 1) * 100 = 200.
    return ((static_cast<double>(page.Multiplier()) - 1.0) * page.NumberOfPurchaseDone() + 1.0) *
           price;
}

Category* Shop::Page() const {
    if (Pages.empty()) return category;
    // ChangePage stores its index unchecked, so the range is tested here; outside it the selected
    // category is the answer.
    if (SubTagIndex < 0 || SubTagIndex >= static_cast<int32_t>(Pages.size())) return category;
    return Pages[static_cast<size_t>(SubTagIndex)];
}

void Shop::FillTags(const std::vector<Category*>& categories) {
    fullCategoryList.clear();
    if (config) {
        // The configuration sets the order of the tabs, and ids without a matching category are
        // skipped.
        for (int32_t id : config->categoryIds) {
            auto it = std::find_if(categories.begin(), categories.end(),
                                   [id](Category* c) { return c->Id() == id; });
            if (it != categories.end()) fullCategoryList.push_back(*it);
        }
    }
    InitialiseCurrentlyUsedCollectible();
    OnInitializationComplete();
}

void Shop::InitialiseCurrentlyUsedCollectible() {
    std::vector<int32_t> tags;
    for (Category* c : fullCategoryList)
        if (std::find(tags.begin(), tags.end(), c->MainTag()) == tags.end())
            tags.push_back(c->MainTag());
    // Keeps just the tags for which no category has an item in use, so an existing choice is not
    // replaced.
    std::erase_if(tags, [&](int32_t tag) {
        return std::any_of(fullCategoryList.begin(), fullCategoryList.end(), [&](Category* c) {
            return c->MainTag() == tag && c->CurrentlyUsedCollectible();
        });
    });
    for (int32_t tag : tags) {
        for (Category* c : fullCategoryList) {
            if (c->MainTag() != tag) continue;
            // The first maxed-out item of the first category that has one is selected. If a tag
            // has categories A and B and only B holds such an item, B's is taken; if neither does,
            // the tag stays without a selection.
            auto owned = std::find_if(c->Collectibles.begin(), c->Collectibles.end(),
                                      [](Collectible* item) { return item->IsMaxedOut(); });
            if (owned == c->Collectibles.end()) continue;
            c->SelectCollectible(*owned);
            break;
        }
    }
}

void Shop::ChangePage(int32_t index) {
    SubTagIndex = index;
}

// Filters out a category that is not in the shop's list, so SetCategory treats it like null.
Category* Shop::GetCategory(Category* newCategory) const {
    auto it = std::find(fullCategoryList.begin(), fullCategoryList.end(), newCategory);
    return it == fullCategoryList.end() ? nullptr : *it;
}

Category* Shop::GetCategory(int32_t categoryId) const {
    if (categoryId < 0) return nullptr;
    for (Category* c : fullCategoryList)
        if (c->Id() == categoryId) return c;
    return nullptr;
}

void Shop::SetCategory(Category* newCategory) {
    Category* old = category;
    category = newCategory ? GetCategory(newCategory) : nullptr;
    // Pages must be rebuilt before the event, because listeners read them in their handlers. The
    // event is raised even if the category stays the same.
    SetPageList(category);
    categoryChanged.Invoke(old, category);
}

void Shop::SetCategory(int32_t categoryId) {
    Category* old = category;
    category = GetCategory(categoryId);
    SetPageList(category);
    categoryChanged.Invoke(old, category);
}

void Shop::SetPageList(Category* selected) {
    // Without a selection the list stays empty and the index 0. Otherwise the pages keep the order
    // of the full category list.
    Pages.clear();
    SubTagIndex = 0;
    if (!selected) return;
    for (Category* c : fullCategoryList)
        if (c->MainTag() == selected->MainTag()) Pages.push_back(c);
    for (size_t i = 0; i < Pages.size(); ++i)
        if (Pages[i]->CurrentlyUsedCollectible()) {
            SubTagIndex = static_cast<int32_t>(i);
            break;
        }
    for (size_t i = 0; i < Pages.size(); ++i) {
        const auto& items = Pages[i]->Collectibles;
        if (std::any_of(items.begin(), items.end(),
                        [](Collectible* c) { return c->Amount() > 0; })) {
            SubTagIndex = static_cast<int32_t>(i);
            break;
        }
    }
}

void Shop::IncreaseRvWatchedCount() {
    if (!progress) return;
    ++progress->rewardedVideoWatched;
    Database::Changed();
}

void Shop::Collect() {
    if (!progress) return;
    ++progress->numberOfPurchaseDone;
    Database::Changed();
}

void Shop::Show() {
    // Coins mirrored while the game ran are the shop's from now on.
    using OrvanePackages::Tool::Collectible::CollectibleViewModel;
    if (auto* collectibles = OrvanePackages::Tech::Structure::FabricFacade::Retailer()
                                 .GetViewModel<CollectibleViewModel>())
        collectibles->TakePendingGains();
    if (progress) {
        ++progress->moduleOpenCount;
        // Restarts the count for this opening, as the timer below starts again too; the ticks
        // compare the two.
        progress->lastOpeningTotalSecondSpentInShop = 0;
        Database::Changed();
    }
    // The timer is created and subscribed once and then reused, so reopening the shop does not add
    // a second handler.
    if (!shopDurationTimer) {
        shopDurationTimer = std::make_unique<OrvanePackages::Tech::Times::Timer>();
        shopDurationTimer->Ticked.Add(
            this, [this](OrvanePackages::Tech::Times::Timer& t) { OnShopTimerTicked(t); });
    }
    shopDurationTimer->Start(kShopTimerDuration);
    SetCategory(fullCategoryList.empty() ? nullptr : fullCategoryList.front());
}

void Shop::OnShopTimerTicked(OrvanePackages::Tech::Times::Timer& timer) {
    if (!progress) return;
    // Lets a tick through once a further whole second has passed: with 3 stored, a tick at 3.4 is
    // dropped and one at 4.1 stores 4.
    if (timer.Past() < static_cast<float>(progress->lastOpeningTotalSecondSpentInShop) + 1.0f)
        return;
    progress->lastOpeningTotalSecondSpentInShop = static_cast<int32_t>(std::floor(timer.Past()));
    ++progress->totalSecondSpentInShop;
    // Seconds are saved with the next write (closing the shop, a purchase, a pause), not
    // each on its own.
    Database::MarkDirty();
}

void Shop::Hide() {
    if (shopDurationTimer) shopDurationTimer->Stop();
    SetCategory(static_cast<Category*>(nullptr));
    // Saves the seconds that the ticks only marked as dirty. It comes last, so changes made by
    // listeners of the closing category are saved too.
    Database::Write(OrvanePackages::Tool::Data::WriteOptions::Json);
}

void Shop::Reset() {
    // Groups the changes of all the categories into one save.
    Database::Batch batch;
    for (Category* c : fullCategoryList)
        c->Reset();
}

void Shop::ChooseCollectible(const Collectible& item) {
    // Choosing the same item again changes nothing and causes no write.
    if (!progress || progress->chosenCollectibleId == item.Id()) return;
    progress->chosenCollectibleId = item.Id();
    Database::Changed();
}

namespace {

bool Carries(const Collectible& item, int32_t label) {
    const auto& tags = item.Tags();
    return std::find(tags.begin(), tags.end(), label) != tags.end();
}

} // namespace

Collectible* Shop::GetCurrentlyUsedCollectibleFor(int32_t mainLabel) const {
    // Each tab keeps its own selection; what the chisel wears is the player's last choice
    // across the tabs, so a skin chosen in any tab reaches it.
    if (progress && progress->chosenCollectibleId != 0)
        for (Category* c : fullCategoryList)
            for (Collectible* item : c->Collectibles)
                if (item->Id() == progress->chosenCollectibleId && item->Amount() > 0 &&
                    Carries(*item, mainLabel))
                    return item;
    // Next come the tabs whose main tag is the label itself; an id of 0 means that nothing is
    // selected there.
    for (Category* c : fullCategoryList)
        if (c->MainTag() == mainLabel && c->UsedCollectibleId() != 0)
            return c->CurrentlyUsedCollectible();
    // Last, a selection from any other tab will do if the item carries the label among its tags.
    for (Category* c : fullCategoryList)
        if (Collectible* used =
                c->UsedCollectibleId() != 0 ? c->CurrentlyUsedCollectible() : nullptr;
            used && Carries(*used, mainLabel))
            return used;
    return nullptr;
}

// Searches only the pages of the open tab and compares ids, so an item from another tab gives
// null.
Category* Shop::PageOf(const Collectible& item) const {
    for (Category* page : Pages)
        for (Collectible* c : page->Collectibles)
            if (c->Id() == item.Id()) return page;
    return nullptr;
}

} // namespace OrvanePackages::Meta::Shop
