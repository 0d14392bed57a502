/*
 * Settles whether a hit breaks an obstacle: strength 2 meets a resistance of 2, while strength 1
 * needs IsForceBreaker.
 */
#include "game/obstacles/IBreakable.h"

#include "game/chisel/Breaker.h"

bool IBreakable::CanBeBrokenBy(Breaker& _Breaker) {
    return _Breaker.Strength >= Resistance() || IsForceBreaker(_Breaker);
}
