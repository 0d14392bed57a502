#pragma once

#include "game/flow/SingletonMB.h"

// Slow motion: ramps the game's time scale toward a target and back. The physics step shrinks
// with the time scale and the tween clock runs at the inverse, so tweens keep real-time speed.
class TimeManager : public SingletonMB<TimeManager> {
public:
    float slowMotionFactor = 0.0f;
    float slowDownTime = 0.0f;
    float slowUpTime = 0.0f;
    float targetTimeScale = 1.0f;
    float timeForReaching = 1.0f; // seconds for a ramp of 1.0 of time scale
    float initFixedDeltaTime = 0.0f;
    bool Running = false;

    // Records the physics step of the start-up.
    void Init();
    void StartSlowMotion(float SlowMoFactor, float TimeToSlowDown);
    void StopSlowMotion(float TimeToSlowUp);
    void SetTimeScale(float newTimeScale);

protected:
    void Update() override;
};
