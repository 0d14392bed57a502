#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace OrvanePackages::Tech::Times {

// A countdown advanced by the time manager once per physics step, so it follows the game's
// scaled time (frozen at time scale 0, slower in slow motion).
class Timer {
public:
    using TimerEvent = engine::Event<Timer&>;

    Timer(float duration, float past, float tickRate, bool loop, void* context);
    Timer(float duration, float past, bool loop);
    Timer(float duration, bool loop);
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    TimerEvent Started, Ticked, Paused, Resumed, Looped, Stopped;

    float tickRate = 0.0f; // seconds between ticks; 0: a tick on every step
    bool loop = false;
    void* context = nullptr;

    float StartTime() const { return startTime; }
    float Past() const { return past; }
    float PastNormalized() const;
    float Left() const { return duration - past; }
    float LeftNormalized() const { return 1.0f - PastNormalized(); }
    float Duration() const { return duration; }
    bool IsOver() const { return past >= duration; }
    bool IsRunning() const { return isRunning; }
    int32_t TickCount() const { return tickCount; }
    int32_t LoopCount() const { return loopCount; }

    // A duration above 0 replaces the stored one. With no duration to run, stops at once.
    void Start(float newDuration = 0.0f);
    void Stop();
    void ForceStop();
    void Reset();
    void Dispose();
    void Update(float delta);

private:
    float duration = 0.0f;
    float startTime = 0.0f;
    float past = 0.0f;
    int32_t tickCount = 0;
    int32_t loopCount = 0;
    bool isRunning = false;
};

} // namespace OrvanePackages::Tech::Times
