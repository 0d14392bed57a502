/*
 * Adds up step time and reports progress through events. Start registers the timer with the live
 * manager, whose steps call Update; that raises Ticked, and at the end Stopped or Looped.
 * ForceStop clears the progress before Stopped is raised, so its handlers read Past as 0.
 */
#include "game/shop/Timer.h"

#include "engine/core/Time.h"
#include "game/shop/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace OrvanePackages::Tech::Times {

Timer::Timer(float duration_, float past_, float tickRate_, bool loop_, void* context_)
    : tickRate(tickRate_), loop(loop_), context(context_), duration(duration_), past(past_) {}
Timer::Timer(float duration_, float past_, bool loop_)
    : Timer(duration_, past_, 0.0f, loop_, nullptr) {}
Timer::Timer(float duration_, bool loop_) : Timer(duration_, 0.0f, 0.0f, loop_, nullptr) {}
Timer::Timer() : Timer(0.0f, 0.0f, 0.0f, false, nullptr) {}

Timer::~Timer() {
    // The manager holds plain pointers: it must forget this one now, not at its next step.
    TimeManager::Forget(*this);
}

float Timer::PastNormalized() const {
    // A timer without a duration counts as complete, which also avoids dividing by zero.
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(past / duration, 0.0f, 1.0f);
}

void Timer::Start(float newDuration) {
    if (isRunning) ForceStop();
    if (newDuration > 0.0f) duration = newDuration;
    // The negated test catches NaN too. Stopped is raised here without a Started before it.
    if (!(duration > 0.0f)) {
        ForceStop();
        Stopped.Invoke(*this);
        return;
    }
    startTime = static_cast<float>(engine::Time::realtimeSinceStartup);
    isRunning = true;
    if (TimeManager* manager = TimeManager::Live()) manager->AddTimer(*this);
    Started.Invoke(*this);
}

void Timer::Stop() {
    ForceStop();
    Stopped.Invoke(*this);
}

void Timer::ForceStop() {
    Reset();
    // Deferred, because Update calls this while the manager is walking its list.
    TimeManager::Forget(*this, /*deferred=*/true);
}

void Timer::Reset() {
    isRunning = false;
    startTime = 0.0f;
    past = 0.0f;
    tickCount = 0;
    loopCount = 0;
}

void Timer::Dispose() {
    // The manager may still hold the timer; its next Update returns early because Reset cleared
    // isRunning.
    for (TimerEvent* e : {&Started, &Ticked, &Paused, &Resumed, &Looped, &Stopped})
        e->Clear();
    Reset();
}

void Timer::Update(float delta) {
    if (!isRunning) return;
    past += delta;
    // Testing for 0 first avoids the division. With a rate of 0.5 the first tick comes once past
    // exceeds 0.5. One call raises at most one tick, so a long step is caught up over the
    // following ones.
    if (tickRate == 0.0f || past / tickRate > static_cast<float>(tickCount + 1)) {
        ++tickCount;
        Ticked.Invoke(*this);
    }
    // A Ticked handler may have stopped the timer.
    if (!isRunning || past < duration) return;
    // A looping timer never wraps past: with duration 2 and loopCount 1, past 4.1 gives 2 > 1 and
    // raises the second Looped.
    if (!loop) {
        ForceStop();
        Stopped.Invoke(*this);
    } else if (std::trunc(past / duration) > static_cast<float>(loopCount)) {
        ++loopCount;
        Looped.Invoke(*this);
    }
}

} // namespace OrvanePackages::Tech::Times
