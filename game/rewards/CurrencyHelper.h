#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// Mirrors every gain of the coin balance into the shop's currency, the collectible `id`. The
// shop's collectible view model is not in the game yet: until it is, the gains add up in the
// stored integer PendingCurrencyKey(id), which the shop takes into the collectible (and clears)
// when it first loads, so no gain is lost.
class CurrencyHelper : public engine::Component {
public:
    int32_t id = 1; // the coin collectible in the shop's data

    static constexpr const char* c_PendingCurrencyPrefix = "PendingCurrency";
    static std::string PendingCurrencyKey(int32_t id);

    // Virtual so that the shop's view binding can take the gain over.
    virtual void AddMoney(int32_t amount);

protected:
    void Update() override;
};
