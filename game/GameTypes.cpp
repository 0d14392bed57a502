/*
 * Hands the caller's registry to the registration function of each game folder in turn, and keeps
 * no state of its own.
 */
#include "game/GameTypes.h"

#include "game/chisel/ChiselTypes.h"
#include "game/environment/EnvironmentTypes.h"
#include "game/fever/FeverTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/obstacles/ObstaclesTypes.h"
#include "game/publisher/PublisherTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/shop/ShopTypes.h"
#include "game/track/TrackTypes.h"
#include "game/ui/UiTypes.h"
#include "game/utilities/UtilitiesTypes.h"

// One line per folder; each folder lists its own types.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    // A new folder needs its header included above and its call added to this list; without the
    // call, its types never reach the registry through here.
    RegisterPublisherTypes(registry);
    RegisterUtilitiesTypes(registry);
    RegisterFlowTypes(registry);
    RegisterChiselTypes(registry);
    RegisterTrackTypes(registry);
    RegisterObstaclesTypes(registry);
    RegisterRewardsTypes(registry);
    RegisterFeverTypes(registry);
    RegisterEnvironmentTypes(registry);
    RegisterUiTypes(registry);
    RegisterShopTypes(registry);
}
