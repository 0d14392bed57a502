/*
 * Moves a game world forward in time to check when a delay runs its action, and how pausing,
 * skipping, cancelling or a second start changes that. A test creates a delay through
 * DelayManager, attaches listeners that count its events, starts it with Begin and then advances
 * the world by seconds or frames. The tick interval and the skip and cancel conditions are chosen
 * before Begin, and the clock can no longer be changed after it. A delay sits on a game object
 * that is destroyed when it ends, so tests that check this take a Ref to the object beforehand.
 */
#include "game/utilities/Delay.h"

#include "engine/core/Time.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/DelayAction.h"
#include "game/utilities/DelayManager.h"
#include "game/utilities/ExtendedAction.h"

namespace {

using namespace OrvanePackages::Tech;
using gametest::GameWorld;

class Delays : public GameWorld {
protected:
    struct Heard {
        std::vector<float> ticks;
        int completed = 0, skipped = 0, cancelled = 0, actions = 0;
    };
    // Returns a delay that is not started yet, with each of its events counted in heard. The
    // listeners hold heard by reference, so it must outlive the delay: the tests declare it first
    // and run long enough for the delay to end.
    DelayAction& Make(float seconds, Heard& heard) {
        DelayAction& delay = DelayManager::CreateDelayer([&heard] { ++heard.actions; }, seconds);
        delay.OnDelayRunning.Add(this, [&heard](float left) { heard.ticks.push_back(left); });
        delay.OnDelayCompleted.Add(this, [&heard] { ++heard.completed; });
        delay.OnDelaySkipped.Add(this, [&heard] { ++heard.skipped; });
        delay.OnDelayCancelled.Add(this, [&heard] { ++heard.cancelled; });
        return delay;
    }
};

TEST_F(Delays, RunsItsActionWhenTheTimeIsUpAndGoesAway) {
    Heard heard;
    DelayAction& delay = Make(0.5f, heard);
    // Taken while the delay exists, because the reference to the delay itself must not be used
    // once its object is destroyed. The Ref turns false at that point.
    engine::Ref<engine::GameObject> holder = &delay.gameObject();
    EXPECT_EQ(holder->name, "Delayer : Pending");
    EXPECT_EQ(delay.State(), DelayState::WaitToStart);
    Seconds(1.0f);
    EXPECT_EQ(heard.actions, 0); // not started: nothing runs
    delay.Frequency(0.1f).Begin();
    EXPECT_EQ(delay.State(), DelayState::Running);
    EXPECT_EQ(holder->name.rfind("Delayer Running : ", 0), 0u);
    // 0.45 s is still short of 0.5 s; the next step brings the total to 0.65 s.
    Seconds(0.45f);
    EXPECT_EQ(heard.actions, 0);
    Seconds(0.2f);
    EXPECT_EQ(heard.actions, 1);
    EXPECT_EQ(heard.completed, 1);
    EXPECT_FALSE(holder); // destroyed
    // One tick per interval, counting down; the first at once.
    ASSERT_EQ(heard.ticks.size(), 5u);
    EXPECT_FLOAT_EQ(heard.ticks[0], 0.5f);
    // The later ticks are due at 0.4, 0.3, 0.2 and 0.1 s left. The end itself is reported as
    // completion, not as a tick with 0 left.
    for (size_t i = 1; i < heard.ticks.size(); ++i)
        EXPECT_NEAR(heard.ticks[i], 0.5f - 0.1f * static_cast<float>(i), kDt);
}

TEST_F(Delays, FrequencySetsTheTicks) {
    for (float interval : {1.0f, 0.25f, 0.05f}) {
        Heard heard;
        Make(1.0f, heard).Frequency(interval).Begin();
        Seconds(1.2f);
        EXPECT_EQ(heard.actions, 1) << interval;
        // Over one second the intervals give about 1, 4 and 20 ticks. One tick of slack covers the
        // rounding of intervals to frames.
        EXPECT_NEAR(static_cast<float>(heard.ticks.size()), 1.0f / interval, 1.0f) << interval;
    }
}

TEST_F(Delays, BeginTwiceIsRefused) {
    Heard heard;
    DelayAction& delay = Make(0.5f, heard);
    delay.Begin();
    engine::LogCapture capture;
    delay.Begin();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Delayer can't start (it's either ended or already running)"));
    // Begin ticks at once, so a second routine would already have brought the count to two.
    EXPECT_EQ(heard.ticks.size(), 1u); // no second routine ticking
    Seconds(1.0f);
    EXPECT_EQ(heard.actions, 1);
    EXPECT_EQ(heard.completed, 1);
}

TEST_F(Delays, PauseKeepsTheTimeLeft) {
    Heard heard;
    DelayAction& delay = Make(1.0f, heard);
    engine::Ref<engine::GameObject> holder = &delay.gameObject();
    delay.Frequency(0.1f).Begin();
    Seconds(0.4f);
    delay.Pause();
    EXPECT_EQ(delay.State(), DelayState::Paused);
    // 0.4 s of the 1 s have passed, which leaves 0.6 s.
    EXPECT_NEAR(delay.RemainingTime(), 0.6f, kDt);
    EXPECT_EQ(holder->name.rfind("Delayer Paused At : ", 0), 0u);
    const size_t ticks = heard.ticks.size();
    // Longer than the time left, so a delay that went on counting would have run its action here.
    Seconds(2.0f);
    EXPECT_EQ(heard.actions, 0);
    EXPECT_EQ(heard.ticks.size(), ticks);
    EXPECT_NEAR(delay.RemainingTime(), 0.6f, kDt);

    engine::LogCapture capture;
    delay.Resume();
    // The first call sets the delay going again. The second finds it running and only logs an
    // error; the countdown is not disturbed.
    delay.Resume();
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Delayer can't resume, it's not paused)"));
    // Counting resumes from 0.6 s: after 0.5 s the action is still due, and 0.2 s more takes it
    // past the end.
    Seconds(0.5f);
    EXPECT_EQ(heard.actions, 0);
    Seconds(0.2f);
    EXPECT_EQ(heard.actions, 1);
}

TEST_F(Delays, SkipCompletesAtOnce) {
    Heard heard;
    bool skipNow = false;
    DelayAction& delay = Make(10.0f, heard);
    delay.SkipIf([&] { return skipNow; }).Begin();
    Seconds(0.5f);
    EXPECT_EQ(heard.actions, 0);
    skipNow = true;
    // A single frame is enough for the condition to be noticed, long before the ten seconds are
    // over. Skipping counts as completing, so both events are heard and the action runs.
    Frames(1);
    EXPECT_EQ(heard.skipped, 1);
    EXPECT_EQ(heard.completed, 1);
    EXPECT_EQ(heard.actions, 1);
    Frames(2);
    EXPECT_EQ(heard.actions, 1);
}

TEST_F(Delays, CancelDestroysWithoutTheAction) {
    Heard heard;
    DelayAction& delay = Make(1.0f, heard);
    engine::Ref<engine::GameObject> holder = &delay.gameObject();
    delay.Begin();
    Seconds(0.3f);
    delay.Cancel();
    Frames(1);
    EXPECT_EQ(heard.cancelled, 1);
    EXPECT_EQ(heard.completed, 0);
    EXPECT_EQ(heard.actions, 0);
    EXPECT_FALSE(holder);

    Heard polled;
    bool cancelNow = false;
    Make(1.0f, polled).CancelIf([&] { return cancelNow; }).Begin();
    cancelNow = true;
    // Twice the length of the delay, so the action would have run had the condition not been
    // polled.
    Seconds(2.0f);
    EXPECT_EQ(polled.cancelled, 1);
    EXPECT_EQ(polled.actions, 0);
}

TEST_F(Delays, ScaledDelaysFollowTheGameClock) {
    Heard scaled, real;
    Make(1.0f, scaled).Timescale(TimeScale::Scaled).Begin();
    Make(1.0f, real).Begin();
    // Seconds goes on counting real time. At half speed the game clock stands at 0.6 s after the
    // first 1.2 s, and at 1.1 s after one second more.
    engine::Time::timeScale = 0.5f;
    Seconds(1.2f);
    EXPECT_EQ(real.actions, 1);
    EXPECT_EQ(scaled.actions, 0);
    Seconds(1.0f);
    EXPECT_EQ(scaled.actions, 1);
    // The scale is global and has to be put back. The checks above do not stop the test, so this
    // line is reached even when one fails.
    engine::Time::timeScale = 1.0f;
}

TEST_F(Delays, TimescaleIsLockedWhileRunning) {
    Heard heard;
    DelayAction& delay = Make(1.0f, heard);
    delay.Begin();
    engine::LogCapture capture;
    delay.Timescale(TimeScale::Scaled);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Can't modify Delay's timescale while timer is running."));
    // Still counting real time.
    engine::Time::timeScale = 0.1f;
    // On the game clock only 0.12 s would pass here, so the action shows that the refused change
    // had no effect.
    Seconds(1.2f);
    EXPECT_EQ(heard.actions, 1);
    engine::Time::timeScale = 1.0f;
}

TEST_F(Delays, ExtendedActionIsADelayedAction) {
    int runs = 0;
    ExtendedAction::Delay([&] { ++runs; }, 0.15f).Frequency(0.05f).Begin();
    Seconds(0.1f);
    EXPECT_EQ(runs, 0);
    Seconds(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(Delays, BareDelayEndsAtTheFirstTickAfterItsTime) {
    // The time-out is found by a tick: with the default interval of 1 s, a 0.2 s delay
    // completes at the second tick, one second after it began.
    Delay& delay = DelayManager::CreateDelayer(0.2f);
    int completed = 0;
    delay.OnDelayCompleted.Add(this, [&] { ++completed; });
    engine::Ref<engine::GameObject> holder = &delay.gameObject();
    EXPECT_EQ(delay.Interval(), 1.0f);
    delay.Begin();
    Seconds(0.9f);
    EXPECT_EQ(completed, 0);
    // The time left goes on falling below zero until a tick looks at it: 0.2 - 0.9 is about -0.7.
    EXPECT_LT(delay.RemainingTime(), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(completed, 1);
    Frames(1);
    EXPECT_FALSE(holder);
}

} // namespace
