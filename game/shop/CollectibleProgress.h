/*
 * Holds the stored amount of one collectible, starting at zero for a new record.
 */
#pragma once

#include "game/shop/CollectibleConfig.h"
#include "game/shop/Progress.h"

namespace OrvanePackages::Tool::Collectible {

struct CollectibleProgress : OrvanePackages::Tool::Data::Progress<CollectibleConfig> {
    double amount = 0.0;
};

} // namespace OrvanePackages::Tool::Collectible
