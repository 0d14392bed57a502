#pragma once

#include "engine/core/Component.h"

// Shared timing of the fire-and-forget animations that MyLib attaches: wait `Delay` seconds
// (counted in `Temps` from the moment the component was added), then approach the target with
// smooth-damp until it is reached, and remove the component. The newest animation of a kind on
// an object takes over: when one begins running, the others of its kind already running are
// removed (those still waiting for their delay stay).
class TimedAnimationComponent : public engine::Component {
public:
    float SmoothTime = 0.0f;
    float Delay = 0.0f;
    float Temps = 0.0f;
    bool Running = false;

    // One step of the animation with the frame time; also run once when the component starts,
    // on top of the regular step of that frame.
    void Step(float deltaTime);

protected:
    void Start() override { Step(FrameTime()); }
    void Update() override { Step(FrameTime()); }

    // Reads the starting value, on the first step after the delay.
    virtual void BeginRun() {}
    // Moves toward the target; true once it is reached (the target then set exactly).
    virtual bool Advance(float deltaTime) = 0;

    static float FrameTime();
};
