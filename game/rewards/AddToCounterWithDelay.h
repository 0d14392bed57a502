#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

class BalanceScript;

// Adds ValueToAdd to the balance's counter once Delay seconds have run out, then removes itself.
class AddToCounterWithDelay : public engine::Component {
public:
    engine::Ref<BalanceScript> Balance;
    int32_t ValueToAdd = 0;
    float Delay = 0.0f;

protected:
    void Update() override;
};
