#pragma once

#include "game/shop/FabricPatch.h"

namespace OrvanePackages::Tool::Collectible {

// The collectible view model and the service that shows its amount changes.
class CollectiblePatch : public OrvanePackages::Tech::Structure::FabricPatch {
protected:
    void FillCollections() override;
};

} // namespace OrvanePackages::Tool::Collectible
