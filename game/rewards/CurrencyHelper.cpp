#include "game/rewards/CurrencyHelper.h"

// No collectible view model exists yet to collect into.
void CurrencyHelper::AddMoney(int32_t amount) {
    (void)amount;
}
