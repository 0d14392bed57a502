/*
 * Blends a colour in steps: BeginRun takes the start from ReadColor, then each Advance damps the
 * four channels, hands the result to ApplyColor and returns true once the target is reached.
 */
#include "game/utilities/ChangeColorComponent.h"

#include "engine/math/Mathf.h"
#include "game/utilities/MyLib.h"

void ChangeColorComponent::BeginRun() {
    const engine::Color c = ReadColor();
    R = c.r;
    G = c.g;
    B = c.b;
    A = c.a;
}

bool ChangeColorComponent::Advance(float deltaTime) {
    using engine::Mathf;
    R = Mathf::SmoothDamp(R, NewColor.r, VelocityR, SmoothTime, deltaTime);
    G = Mathf::SmoothDamp(G, NewColor.g, VelocityG, SmoothTime, deltaTime);
    B = Mathf::SmoothDamp(B, NewColor.b, VelocityB, SmoothTime, deltaTime);
    A = Mathf::SmoothDamp(A, NewColor.a, VelocityA, SmoothTime, deltaTime);
    const engine::Color now(R, G, B, A);
    ApplyColor(now);
    if (!MyLib::IsSameColor(now, NewColor, 1.0f)) return false;
    // Drops the small difference still left; OnReached comes afterwards, so it finds the final
    // colour in place.
    ApplyColor(NewColor);
    OnReached();
    return true;
}
