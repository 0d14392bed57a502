#pragma once

#include <cstdint>

class Breaker;

// What every obstacle answers to whatever hits it (the chisel, a spiral): a hit whose strength
// reaches Resistance, or a force breaker, breaks it; a chisel that cannot break it crashes.
class IBreakable {
public:
    virtual ~IBreakable() = default;

    virtual int32_t Resistance() const = 0;
    virtual void SetResistance(int32_t value) = 0;
    virtual void Break(Breaker& _Breaker) = 0;
    // This breaker breaks the obstacle whatever its strength.
    virtual bool IsForceBreaker(Breaker& _Breaker) = 0;

    // The rule both the chisel and the spirals apply.
    bool CanBeBrokenBy(Breaker& _Breaker);
};
