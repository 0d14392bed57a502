/*
 * Links a pack to its content items and collects it one unit at a time, each unit granting the
 * contents. Resolve must run before CollectDelta, or the pack grants nothing but itself.
 */
#include "game/shop/Pack.h"

#include "game/shop/Database.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Tool::Collectible {

Pack::Pack(const PackConfig& config, CollectibleProgress& progress)
    : Collectible(config, progress), m_Config(config) {}

void Pack::Resolve(const std::vector<Collectible*>& all) {
    Collectibles.clear();
    CollectiblesAmounts.clear();
    for (size_t i = 0; i < m_Config.collectibles.size(); ++i) {
        for (Collectible* c : all) {
            // A pack that lists its own id is skipped, as collecting it would recurse into itself.
            if (c->Id() != m_Config.collectibles[i] || c == this) continue;
            Collectibles.push_back(c);
            CollectiblesAmounts.push_back(
                i < m_Config.CollectiblesAmounts.size() ? m_Config.CollectiblesAmounts[i] : 0);
            break;
        }
    }
}

bool Pack::CollectDelta(double delta, bool isSoftCollect) {
    if (!std::isfinite(delta)) return false;
    if (!isSoftCollect && !CanCollect(delta)) return false;
    const double d = std::clamp(Amount() + delta, 0.0, MaxAmount()) - Amount();
    // A loss lowers the pack's own amount and takes back none of the contents.
    if (d <= 0) return SetAmount(Amount() + d) != 0.0;
    // One file for the pack and everything it grants.
    OrvanePackages::Tool::Data::Database::Batch batch;
    // Whole units only: d = 2.5 runs for u = 0 and 1.
    for (double u = 0; u < std::floor(d); ++u) {
        SetAmount(Amount() + 1.0);
        for (size_t i = 0; i < Collectibles.size(); ++i)
            Collectibles[i]->CollectDelta(CollectiblesAmounts[i], true);
    }
    return d >= 1.0;
}

} // namespace OrvanePackages::Tool::Collectible
