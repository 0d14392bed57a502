#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

// The score multiplicator shown above the chisel. So far only its value, which carving points
// are multiplied by; raising, resetting and showing it come with the multiplicator work.
class MultiplicatorScript : public engine::Component {
public:
    static inline engine::Ref<MultiplicatorScript> Instance;

    int32_t Multiplicator = 1; // 1 or more

    int32_t GetMultiplicator() const { return Multiplicator; }

protected:
    void Awake() override { Instance = this; }
    bool ReceivesUpdates() const override { return false; }
};
