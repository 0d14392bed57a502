#pragma once

#include "game/shop/CategoryConfig.h"
#include "game/shop/CategoryProgress.h"
#include "game/shop/Collectible.h"

#include <vector>

namespace OrvanePackages::Tool::Collectible {

// A page of items bought one random item at a time. The item the next purchase unlocks is
// drawn in advance (`next`) and kept in the progress, so the roulette can end on it and a
// restart cannot draw again.
class Category : public Collectible {
public:
    Category(const CategoryConfig& config, CategoryProgress& progress);

    std::vector<Collectible*> Collectibles;
    Collectible* next = nullptr;
    Collectible* last = nullptr;
    Collectible* fallback = nullptr;

    // Finds the items among `all` and takes the saved next and last, drawing a next when the
    // saved one is gone or owned.
    void Resolve(const std::vector<Collectible*>& all);

    int32_t MainTag() const { return Tags().empty() ? 0 : Tags()[0]; }
    int32_t SecondaryTag() const { return Tags().size() < 2 ? 0 : Tags()[1]; }
    int32_t Row() const { return m_Config.row; }
    int32_t Column() const { return m_Config.column; }
    bool IsPurchasable() const { return m_Config.currencyId > 0; }
    const std::string& PurchasableText() const { return m_Config.purchasableText; }
    float Multiplier() const { return m_Config.multiplier; }
    int32_t NumberOfPurchaseDone() const { return m_Progress.numberOfPurchaseDone; }
    int32_t UsedCollectibleId() const { return m_Progress.usedCollectibleId; }
    int32_t CurrencyId() const { return m_Config.currencyId; }
    Collectible* CurrentlyUsedCollectible() const;
    // Stores the choice at once; none (or an item of another category) clears it.
    void SelectCollectible(ICollectible* collectible);
    // A uniformly random item among those not maxed out, or none.
    Collectible* RandomPick() const;
    // Whether any item is still to unlock.
    bool HasNext() const { return next != nullptr; }

    // A purchase needs a next item to unlock.
    bool CanCollect(double delta) const override;
    // Each unit unlocks `next` (it becomes `last`), draws a new `next` and counts a purchase.
    bool CollectDelta(double delta, bool isSoftCollect = false) override;
    // Items, choice, purchases and the drawn next back to their start.
    void Reset() override;

    const CategoryConfig& CategoryConfigRecord() const { return m_Config; }

private:
    void StoreDraw();

    const CategoryConfig& m_Config;
    CategoryProgress& m_Progress;
};

} // namespace OrvanePackages::Tool::Collectible
