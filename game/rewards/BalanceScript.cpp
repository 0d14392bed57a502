#include "game/rewards/BalanceScript.h"

// The balance holds no coins yet.
void BalanceScript::RecoverCoins() {}
