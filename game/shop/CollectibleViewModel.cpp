/*
 * Builds the collectibles from the database records and gives callers one place to find, change
 * and watch them. InitializeViewModel pairs configurations with progress by id, lets packs and
 * categories resolve their contents, then forwards the items' amount changes through
 * collectibleAmountChanged. The database has to be initialized first, because its records are
 * empty until then and no item would be built.
 */
#include "game/shop/CollectibleViewModel.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/shop/Database.h"

#include <unordered_map>

namespace OrvanePackages::Tool::Collectible {

using OrvanePackages::Tool::Data::Database;

void CollectibleViewModel::InitializeViewModel() {
    // Makes a repeated initialization start from empty lists instead of adding the items a second
    // time.
    DisposeManaged();
    auto& records = Database::Records();
    std::unordered_map<int32_t, CollectibleProgress*> progress;
    for (auto& p : records.collectibleProgress)
        progress[p->configId] = p.get();
    std::unordered_map<int32_t, CategoryProgress*> categoryProgress;
    for (auto& p : records.categoryProgress)
        categoryProgress[p->configId] = p.get();

    // Plain collectibles, then packs, then categories; each needs its progress record, which
    // the database creates for every configuration.
    for (const auto& c : records.collectibleConfigs)
        if (auto it = progress.find(c->id); it != progress.end())
            collectibles.push_back(std::make_unique<Collectible>(*c, *it->second));
    // Packs share the progress map with plain collectibles, while categories below look up their
    // ids in a map of their own.
    for (const auto& c : records.packConfigs)
        if (auto it = progress.find(c->id); it != progress.end()) {
            collectibles.push_back(std::make_unique<Pack>(*c, *it->second));
            composites.push_back(collectibles.back().get());
        }
    for (const auto& c : records.categoryConfigs)
        if (auto it = categoryProgress.find(c->id); it != categoryProgress.end()) {
            collectibles.push_back(std::make_unique<Category>(*c, *it->second));
            composites.push_back(collectibles.back().get());
        }
    // Resolving waits until the three kinds exist, so a composite can refer to items built after
    // it. The raw pointers survive growth of the collectibles vector because the unique_ptr
    // entries own the objects separately.
    std::vector<Collectible*> all;
    for (const auto& c : collectibles)
        all.push_back(c.get());
    {
        Database::Batch batch;
        for (Collectible* c : composites) {
            if (auto* category = dynamic_cast<Category*>(c)) category->Resolve(all);
            if (auto* pack = dynamic_cast<Pack*>(c)) pack->Resolve(all);
        }
    }
    // Subscribed after Resolve, so changes raised while resolving are not forwarded, and before
    // TakePendingGains, so changes raised there are.
    for (const auto& c : collectibles)
        c->amountChanged().Add(this, [this](ICollectible& changed, double delta) {
            collectibleAmountChanged.Invoke(changed, delta);
        });
    TakePendingGains();
    OnInitializationComplete();
}

void CollectibleViewModel::TakePendingGains() {
    for (const auto& c : collectibles) {
        const std::string key = c_PendingCurrencyPrefix + std::to_string(c->Id());
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        const int32_t gain = engine::PlayerPrefs::GetInt(key, 0);
        // For id 7 the key is "PendingCurrency7"; a stored 30 is collected as 30. Zero or a
        // negative value adds nothing, but its key is still deleted.
        if (gain > 0) c->CollectDelta(gain, true);
        engine::PlayerPrefs::DeleteKey(key);
    }
}

void CollectibleViewModel::DisposeManaged() {
    for (const auto& c : collectibles)
        c->amountChanged().Remove(this);
    // composites points into collectibles without owning anything, so the two lists must be
    // emptied together.
    composites.clear();
    collectibles.clear();
}

Collectible* CollectibleViewModel::FindWithConfigId(int32_t _id) const {
    // If ids repeat between kinds, the earliest built wins: plain collectible, then pack, then
    // category.
    for (const auto& c : collectibles)
        if (c->Id() == _id) return c.get();
    return nullptr;
}

bool CollectibleViewModel::Collect(int32_t id, double amount) {
    Collectible* c = FindWithConfigId(id);
    // An unknown id gives false, the same answer as a change that CollectDelta refuses.
    return c && c->CollectDelta(amount);
}

bool CollectibleViewModel::CanAfford(int32_t id, double amount) const {
    const Collectible* c = FindWithConfigId(id);
    return c && c->CanCollect(amount);
}

} // namespace OrvanePackages::Tool::Collectible
