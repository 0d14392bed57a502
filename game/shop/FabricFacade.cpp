/*
 * Keeps the shared Fabric in a function-local static, built on first call.
 */
#include "game/shop/FabricFacade.h"

namespace OrvanePackages::Tech::Structure {

Fabric& FabricFacade::fabric() {
    static Fabric instance;
    return instance;
}

} // namespace OrvanePackages::Tech::Structure
