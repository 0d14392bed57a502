// The frame limiter's arithmetic on a clock the test moves: waits that hold the target, a late
// frame that restarts the pacing instead of rushing the next ones, a new target, and no target.
#include "engine/platform/FrameLimiter.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameLimiter;

constexpr double kEps = 1e-9;

TEST(FrameLimiter, FramesOfFiveMillisecondsWaitForTheRestOfTheirSixtieth) {
    FrameLimiter limiter;
    double now = 0.0;
    EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(now, 60), 0.0) << "the first frame starts the pacing";
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        now += 0.005; // the frame's own work
        const double wait = limiter.WaitAfterFrame(now, 60);
        EXPECT_NEAR(wait, 1.0 / 60 - 0.005, kEps);
        now += wait;
        EXPECT_NEAR(now, i / 60.0, kEps) << "each frame starts on its slot";
    }
}

TEST(FrameLimiter, ALateFrameRestartsThePacingFromItsEnd) {
    FrameLimiter limiter;
    double now = 0.0;
    limiter.WaitAfterFrame(now, 30);
    now += 0.010;
    now += limiter.WaitAfterFrame(now, 30); // 1/30
    now += 0.050;                           // a long frame: more than a period
    EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(now, 30), 0.0);
    const double lateEnd = now;
    now += 0.010;
    // The next frame starts a full period after the late one, not sooner to catch up.
    const double wait = limiter.WaitAfterFrame(now, 30);
    EXPECT_NEAR(wait, 1.0 / 30 - 0.010, kEps);
    EXPECT_NEAR(now + wait, lateEnd + 1.0 / 30, kEps);
}

TEST(FrameLimiter, NoTargetNeverWaitsAndANewTargetStartsAfresh) {
    FrameLimiter limiter;
    for (int32_t target : {0, -1}) {
        SCOPED_TRACE(target);
        EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(1.0, target), 0.0);
        EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(1.001, target), 0.0);
    }
    double now = 2.0;
    limiter.WaitAfterFrame(now, 60);
    now += 0.001;
    EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(now, 30), 0.0) << "a new target starts its pacing";
    now += 0.001;
    EXPECT_NEAR(limiter.WaitAfterFrame(now, 30), 1.0 / 30 - 0.001, kEps);
    limiter.Reset();
    EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(now + 0.001, 30), 0.0);
}

} // namespace
