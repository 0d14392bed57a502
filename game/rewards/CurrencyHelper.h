#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// Mirrors coin gains into the shop's currency. The shop's collectible view model it reports to
// comes with the shop; until then a gain is received and goes nowhere.
class CurrencyHelper : public engine::Component {
public:
    int32_t id = 0; // the coin collectible in the shop's data

    // Virtual so that the shop's view binding can take the gain over.
    virtual void AddMoney(int32_t amount);

protected:
    bool ReceivesUpdates() const override { return false; }
};
