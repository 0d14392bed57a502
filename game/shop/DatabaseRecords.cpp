/*
 * Finds a collectible configuration by id, scanning the plain, pack and category lists in that
 * order; the first match wins, and an unknown id gives null.
 */
#include "game/shop/DatabaseRecords.h"

namespace OrvanePackages::Tool::Data {

const Collectible::CollectibleConfig* DatabaseRecords::FindCollectibleConfig(int32_t id) const {
    for (const auto& c : collectibleConfigs)
        if (c->id == id) return c.get();
    for (const auto& c : packConfigs)
        if (c->id == id) return c.get();
    for (const auto& c : categoryConfigs)
        if (c->id == id) return c.get();
    return nullptr;
}

} // namespace OrvanePackages::Tool::Data
