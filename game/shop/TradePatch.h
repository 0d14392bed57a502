/*
 * Declares the patch that supplies the trade service through FabricPatch's FillCollections hook.
 */
#pragma once

#include "game/shop/FabricPatch.h"

namespace OrvanePackages::Tech::Trade {

class TradePatch : public OrvanePackages::Tech::Structure::FabricPatch {
protected:
    void FillCollections() override;
};

} // namespace OrvanePackages::Tech::Trade
