/*
 * Sets the ring to its start size before each glide, since a glide begins from the current value.
 */
#include "game/rewards/CircleExplosionScript.h"

#include "game/rewards/CircleScript.h"

void CircleExplosionScript::Start() {
    CircleScript* circle = Circle.get();
    if (!circle) return;
    circle->SetWidth(StartWidth);
    circle->ChangeWidth(EndWidth, SmoothTime);
    circle->SetRadius(StartRadius);
    circle->ChangeRadius(EndRadius, SmoothTime);
}
