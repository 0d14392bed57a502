#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>

namespace OrvanePackages::Tech {

enum class DelayState : int32_t {
    Undefined = 0,
    WaitToStart = 1,
    Running = 2,
    Paused = 3,
    End = 4
};

enum class TimeScale : int32_t {
    Scaled = 0,   // game time, which follows the time scale
    Unscaled = 1, // real time
};

// A timer on its own scene object: once begun it ticks every `Interval` seconds with the time
// left, and when the time is up it completes and destroys its object. It may be paused and
// resumed, skipped (completes at once) or cancelled (destroyed without completing), also by
// predicates polled every frame. Settings return the delay so that they chain.
class Delay : public engine::Component {
public:
    engine::Event<float> OnDelayRunning; // remaining seconds, at every tick
    engine::Event<> OnDelayCompleted;
    engine::Event<> OnDelaySkipped;
    engine::Event<> OnDelayCancelled;

    Delay& SetDelay(float d);
    Delay& Frequency(float f);
    // Refused while running.
    Delay& Timescale(TimeScale t);
    Delay& SkipIf(std::function<bool()> predicate);
    Delay& CancelIf(std::function<bool()> predicate);

    void Begin();
    void Skip();
    void Cancel();
    void Pause();
    void Resume();
    // Runs the time-out now.
    void End();

    DelayState State() const { return m_State; }
    float ElapsedTime() const;
    float TotalElapsedTime() const;
    float RemainingTime() const;
    float Interval() const { return m_Interval; }
    float CurrentTime() const;

protected:
    void Update() override;
    // What the time-out does: complete and destroy the object.
    virtual void TimeOut();
    // Ends the run (state, name, routine) before a time-out.
    void Finish();

private:
    engine::Routine Timer();
    void StopTimer();
    void RefreshName();

    std::function<bool()> m_SkipAction;
    std::function<bool()> m_CancelAction;
    float m_Delay = 0.0f;
    float m_StartTime = 0.0f;
    float m_ElapsedTime = 0.0f;
    float m_Interval = 1.0f;
    engine::Coroutine m_Timer;
    TimeScale m_ScaleTime = TimeScale::Unscaled;
    DelayState m_State = DelayState::WaitToStart;
};

} // namespace OrvanePackages::Tech
