#include "game/rewards/RewardsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/rewards/BalanceScript.h"
#include "game/rewards/CurrencyHelper.h"
#include "game/rewards/MultiplicatorScript.h"

void RegisterRewardsTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<MultiplicatorScript>("MultiplicatorScript")
        .Field("Multiplicator", &MultiplicatorScript::Multiplicator,
               engine::FieldRange::AtLeast(1));
    registry.AddComponent<CurrencyHelper>("CurrencyHelper").Field("id", &CurrencyHelper::id);
    registry.AddComponent<BalanceScript>("BalanceScript");
}
