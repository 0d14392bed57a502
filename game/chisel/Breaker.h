#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

class IBreakable;

// The base of everything that breaks obstacles: the chisel and its spirals. An obstacle gives
// way when the breaker's Strength reaches its Resistance.
class Breaker : public engine::Component {
public:
    // Raised by an obstacle when it is broken; the score keeper listens.
    static inline engine::Event<Breaker&, IBreakable&> OnBreak;

    int32_t Strength = 0;
};
