#pragma once

#include "engine/core/Component.h"

// The coin balance of the finish. So far only the entry point of its claim button; the balance
// itself comes with the coins work.
class BalanceScript : public engine::Component {
public:
    void RecoverCoins();

protected:
    bool ReceivesUpdates() const override { return false; }
};
