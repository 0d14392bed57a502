/*
 * Draws a ring by placing the points of a line, and moves its three values independently. A glide
 * request only stores a target and raises a flag; Update then advances the value and passes it
 * through the same setter that serves immediate changes. The setters do not clear the flag, so a
 * value set during a glide is just a new starting point for it.
 */
#include "game/rewards/CircleScript.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace {

// One glide step; true while the value is still on its way.
bool Glide(float& value, float target, float& velocity, float smoothTime) {
    // SmoothDamp closes in ever more slowly, so the last 0.001 is jumped and the glide can end on
    // the exact target.
    if (std::fabs(value - target) > 0.001f) {
        value =
            engine::Mathf::SmoothDamp(value, target, velocity, smoothTime, engine::Time::deltaTime);
        return true;
    }
    value = target;
    return false;
}

} // namespace

void CircleScript::Awake() {
    Line = GetComponent<engine::LineRenderer>();
}

void CircleScript::SetRadius(float NewRadius) {
    Radius = NewRadius;
    engine::LineRenderer* line = Line.get();
    if (!line) return;
    const int n = line->positionCount();
    for (int i = 0; i < n; ++i) {
        // Four points at radius 2 give (2, 0), (0, 2), (-2, 0) and (0, -2). The first point is not
        // repeated, so the line itself must close the loop.
        const float a = 2.0f * engine::Mathf::PI / float(n) * float(i);
        line->SetPosition(i, engine::Vector3(std::cos(a) * NewRadius, std::sin(a) * NewRadius, 0));
    }
}

void CircleScript::SetWidth(float NewWidth) {
    Width = NewWidth;
    if (Line) Line->widthMultiplier = NewWidth;
}

void CircleScript::SetTransparency(float NewTransparency) {
    Transparency = NewTransparency;
    if (!Line) return;
    engine::Color c = Line->startColor;
    c.a = NewTransparency;
    Line->startColor = c;
    // Both ends take the start colour, so the ring has a single colour all round.
    Line->endColor = c;
}

void CircleScript::ChangeRadius(float NewRadius, float SmoothTime) {
    RadiusTarget = NewRadius;
    SmoothTimeRadius = SmoothTime;
    DoRadius = true;
}

void CircleScript::ChangeWidth(float NewWidth, float SmoothTime) {
    WidthTarget = NewWidth;
    SmoothTimeWidth = SmoothTime;
    DoWidth = true;
}

void CircleScript::ChangeTransparency(float NewTransparency, float SmoothTime) {
    TransparencyTarget = NewTransparency;
    SmoothTimeTransparency = SmoothTime;
    DoTransparency = true;
}

void CircleScript::Update() {
    if (DoRadius) {
        float r = Radius;
        DoRadius = Glide(r, RadiusTarget, RadiusVelocity, SmoothTimeRadius);
        // Also runs on the last step, when Glide returns false, so the exact target reaches the
        // line.
        SetRadius(r);
    }
    if (DoWidth) {
        float w = Width;
        DoWidth = Glide(w, WidthTarget, WidthVelocity, SmoothTimeWidth);
        SetWidth(w);
    }
    if (DoTransparency) {
        float t = Transparency;
        DoTransparency = Glide(t, TransparencyTarget, TransparencyVelocity, SmoothTimeTransparency);
        SetTransparency(t);
    }
}
