#pragma once

#include "game/shop/FabricPatch.h"

namespace OrvanePackages::Tool::Collectible {

// The collectible view model. (Its effect service joins with the collection effects.)
class CollectiblePatch : public OrvanePackages::Tech::Structure::FabricPatch {
protected:
    void FillCollections() override;
};

} // namespace OrvanePackages::Tool::Collectible
