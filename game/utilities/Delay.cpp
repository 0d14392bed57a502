/*
 * Runs a countdown as a coroutine that works out the time left from a clock, reports it and waits
 * one interval. Begin starts a stretch of running, Pause banks its length, and Resume begins the
 * next. Skip, End and the timer itself all finish through TimeOut, while Cancel ends without the
 * completed event. Once the state is End, later calls to these return early.
 */
#include "game/utilities/Delay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <sstream>

namespace OrvanePackages::Tech {

namespace {
std::string Seconds(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

Delay& Delay::SetDelay(float d) {
    m_Delay = d;
    return *this;
}

Delay& Delay::Frequency(float f) {
    m_Interval = f;
    return *this;
}

Delay& Delay::Timescale(TimeScale t) {
    if (m_State == DelayState::Running) {
        engine::Log::Error("Can't modify Delay's timescale while timer is running.");
        return *this;
    }
    m_ScaleTime = t;
    return *this;
}

Delay& Delay::SkipIf(std::function<bool()> predicate) {
    m_SkipAction = std::move(predicate);
    return *this;
}

Delay& Delay::CancelIf(std::function<bool()> predicate) {
    m_CancelAction = std::move(predicate);
    return *this;
}

float Delay::CurrentTime() const {
    // The clocks the timer's waits count in, so that a tick never lands just short of the end.
    return static_cast<float>(m_ScaleTime == TimeScale::Scaled ? engine::Time::time
                                                               : engine::Time::unscaledTime);
}

float Delay::ElapsedTime() const {
    // Covers the current stretch only; earlier ones are in m_ElapsedTime. Paused after 4 s of 10,
    // this gives 0, the total stays 4 and 6 s remain.
    return m_State == DelayState::Running ? CurrentTime() - m_StartTime : 0.0f;
}

float Delay::TotalElapsedTime() const {
    return ElapsedTime() + m_ElapsedTime;
}

float Delay::RemainingTime() const {
    return m_Delay - TotalElapsedTime();
}

void Delay::Begin() {
    if (m_State != DelayState::WaitToStart && m_State != DelayState::Paused) {
        engine::Log::Error("Delayer can't start (it's either ended or already running)");
        return;
    }
    // State and start time are set before the coroutine starts, because its first step reads the
    // remaining time from them.
    m_State = DelayState::Running;
    m_StartTime = CurrentTime();
    m_Timer = StartCoroutine(Timer());
}

engine::Routine Delay::Timer() {
    while (true) {
        // Taken from the clock each time, so late waits don't add up. The end is noticed only on a
        // tick: 10 s with an interval of 3 reports about 10, 7, 4 and 1, then times out near 12.
        const float remaining = RemainingTime();
        if (remaining <= 0.0f) {
            TimeOut();
            co_return;
        }
        gameObject().name = "Delayer Running : " + Seconds(remaining);
        OnDelayRunning.Invoke(remaining);
        if (m_ScaleTime == TimeScale::Scaled)
            co_await engine::WaitForSeconds{m_Interval};
        else
            co_await engine::WaitForSecondsRealtime{m_Interval};
    }
}

void Delay::StopTimer() {
    if (m_Timer) StopCoroutine(m_Timer);
    m_Timer = {};
}

void Delay::Update() {
    if (IsDestroying() || m_State == DelayState::End) return;
    if (m_SkipAction && m_SkipAction()) Skip();
    // Skip may just have ended the delay, so the state is tested again before the cancel predicate
    // is asked.
    if (IsDestroying() || m_State == DelayState::End) return;
    if (m_CancelAction && m_CancelAction()) Cancel();
}

void Delay::Skip() {
    if (IsDestroying() || m_State == DelayState::End) return;
    StopTimer();
    // A skip also counts as completion: the skipped handlers run first, then the completed ones.
    OnDelaySkipped.Invoke();
    TimeOut();
}

void Delay::Cancel() {
    if (IsDestroying() || m_State == DelayState::End) return;
    StopTimer();
    // Set before the handlers run, so one that calls Skip or Cancel returns at the guard.
    m_State = DelayState::End;
    OnDelayCancelled.Invoke();
    engine::Destroy(gameObject());
}

void Delay::Pause() {
    if (m_State != DelayState::Running) return;
    // Must come before the state changes, since ElapsedTime gives 0 unless the delay is running.
    m_ElapsedTime += ElapsedTime();
    m_State = DelayState::Paused;
    StopTimer();
    RefreshName();
}

void Delay::Resume() {
    if (m_State != DelayState::Paused) {
        engine::Log::Error("Delayer can't resume, it's not paused)");
        return;
    }
    Begin();
}

void Delay::End() {
    if (IsDestroying() || m_State == DelayState::End) return;
    StopTimer();
    TimeOut();
}

void Delay::Finish() {
    m_State = DelayState::End;
    RefreshName();
    StopTimer();
}

void Delay::TimeOut() {
    // The state is End before the completed handlers run, so a handler that calls End does not
    // time out twice.
    Finish();
    OnDelayCompleted.Invoke();
    engine::Destroy(gameObject());
}

void Delay::RefreshName() {
    switch (m_State) {
    case DelayState::Undefined:
    case DelayState::WaitToStart:
        gameObject().name = "Delayer Pending";
        break;
    case DelayState::Running:
        gameObject().name = "Delayer Running : " + Seconds(RemainingTime());
        break;
    case DelayState::Paused:
        gameObject().name = "Delayer Paused At : " + Seconds(RemainingTime());
        break;
    case DelayState::End:
        gameObject().name = "Delayer Ended";
        break;
    }
}

} // namespace OrvanePackages::Tech
