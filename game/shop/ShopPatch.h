/*
 * Declares the patch that adds the shop's view model and service to the fabric.
 */
#pragma once

#include "game/shop/FabricPatch.h"

namespace OrvanePackages::Meta::Shop {

class ShopPatch : public OrvanePackages::Tech::Structure::FabricPatch {
protected:
    void FillCollections() override;
};

} // namespace OrvanePackages::Meta::Shop
