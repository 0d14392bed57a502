/*
 * Runs a category whose purchases unlock items drawn in advance. Resolve links the configured ids
 * to items and must run before a purchase, since CollectDelta unlocks whatever `next` points to.
 * Each draw is written to the progress by StoreDraw, and Database::Changed marks the change.
 */
#include "game/shop/Category.h"

#include "engine/core/Random.h"
#include "game/shop/Database.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Tool::Collectible {

using OrvanePackages::Tool::Data::Database;

// The config and the progress are held by reference, so both must outlive the category.
Category::Category(const CategoryConfig& config, CategoryProgress& progress)
    : Collectible(config, progress), m_Config(config), m_Progress(progress) {}

void Category::Resolve(const std::vector<Collectible*>& all) {
    auto find = [&](int32_t id) -> Collectible* {
        // The category itself is skipped, so it can be neither its own item nor its own fallback.
        for (Collectible* c : all)
            if (c->Id() == id && c != this) return c;
        return nullptr;
    };
    Collectibles.clear();
    for (int32_t id : m_Config.collectibles)
        if (Collectible* c = find(id)) Collectibles.push_back(c);
    fallback = m_Config.fallbackId != 0 ? find(m_Config.fallbackId) : nullptr;
    // Saved ids are looked up among this category's items alone, so an id that has left the config
    // gives null.
    auto mine = [&](int32_t id) -> Collectible* {
        for (Collectible* c : Collectibles)
            if (c->Id() == id) return c;
        return nullptr;
    };
    last = mine(m_Progress.lastId);
    next = mine(m_Progress.nextId);
    if (!next || next->IsMaxedOut()) {
        const int32_t saved = m_Progress.nextId;
        next = RandomPick();
        StoreDraw();
        // Reported only when the stored id differs: with everything owned, 0 stays 0 and nothing
        // changes.
        if (m_Progress.nextId != saved) Database::Changed();
    }
}

Collectible* Category::CurrentlyUsedCollectible() const {
    for (Collectible* c : Collectibles)
        if (c->Id() == m_Progress.usedCollectibleId) return c;
    return nullptr;
}

void Category::SelectCollectible(ICollectible* collectible) {
    const int32_t id = collectible ? collectible->Id() : 0;
    if (m_Progress.usedCollectibleId == id) return;
    m_Progress.usedCollectibleId = id;
    Database::Changed();
}

Collectible* Category::RandomPick() const {
    // Counted first so the draw needs no list of its own.
    int32_t open = 0;
    for (Collectible* c : Collectibles)
        if (!c->IsMaxedOut()) ++open;
    if (open == 0) return nullptr;
    int32_t pick = engine::Random::Range(0, open);
    for (Collectible* c : Collectibles) {
        if (c->IsMaxedOut()) continue;
        // With one maxed item followed by two open ones, a pick of 1 passes the first open item
        // and returns the second.
        if (pick-- == 0) return c;
    }
    return nullptr;
}

bool Category::CanCollect(double delta) const {
    if (delta > 0 && !next) return false;
    return Collectible::CanCollect(delta);
}

bool Category::CollectDelta(double delta, bool isSoftCollect) {
    if (!std::isfinite(delta)) return false;
    if (!isSoftCollect && !CanCollect(delta)) return false;
    // A removal changes the category's amount alone; the items stay unlocked.
    if (delta <= 0) return SetAmount(Amount() + delta) != 0.0;
    Database::Batch batch;
    bool any = false;
    // Whole units within the maximum: from 3 of 10, a delta of 2.5 gives 2; from 9 of 10, a delta
    // of 5 gives 1.
    const double units = std::floor(std::clamp(Amount() + delta, 0.0, MaxAmount()) - Amount());
    for (double u = 0; u < units && next; ++u) {
        Collectible* unlocked = next;
        // Unlocked before the next draw, so that RandomPick leaves the item out once it is maxed.
        unlocked->CollectDelta(1.0, true);
        last = unlocked;
        ++m_Progress.numberOfPurchaseDone;
        next = RandomPick();
        StoreDraw();
        SetAmount(Amount() + 1.0);
        Database::Changed();
        any = true;
    }
    return any;
}

void Category::Reset() {
    Database::Batch batch;
    // The items are reset before the draw, so that those owned until now can be drawn again.
    for (Collectible* c : Collectibles)
        c->Reset();
    m_Progress.usedCollectibleId = 0;
    m_Progress.numberOfPurchaseDone = 0;
    last = nullptr;
    next = RandomPick();
    StoreDraw();
    Collectible::Reset();
    Database::Changed();
}

void Category::StoreDraw() {
    // An id of 0 stands for no item.
    m_Progress.nextId = next ? next->Id() : 0;
    m_Progress.lastId = last ? last->Id() : 0;
}

} // namespace OrvanePackages::Tool::Collectible
