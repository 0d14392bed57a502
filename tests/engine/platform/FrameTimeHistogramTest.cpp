// The frame-time histogram of the run report: percentiles within the 5 % of a bucket, the largest
// time exact, nothing before the first frame.
#include "engine/platform/FrameTimeHistogram.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameTimeHistogram;

TEST(FrameTimeHistogram, PercentilesFallWithinFivePercentOfTheNearestRank) {
    FrameTimeHistogram times;
    // 1000 frames: 1 ms to 1000 ms in 1 ms steps, added in a scrambled order.
    for (int i = 0; i < 1000; ++i)
        times.Add(double((i * 7919) % 1000 + 1) * 1e-3);
    struct Case {
        double p;
        double expected; // seconds: the nearest-rank value
    };
    const Case cases[] = {{0.0, 0.001}, {0.5, 0.500}, {0.99, 0.990}, {0.999, 0.999}, {1.0, 1.0}};
    for (const Case& c : cases) {
        const double got = times.Percentile(c.p);
        EXPECT_GE(got, c.expected * 0.999) << c.p;
        EXPECT_LE(got, c.expected * 1.05) << c.p;
    }
    EXPECT_EQ(times.count(), 1000);
    EXPECT_DOUBLE_EQ(times.max(), 1.0);
}

TEST(FrameTimeHistogram, OneSlowFrameIsTheMaxButNotTheP99) {
    FrameTimeHistogram times;
    for (int i = 0; i < 999; ++i)
        times.Add(20e-6);
    times.Add(2.7e-3);
    EXPECT_LE(times.Percentile(0.99), 21e-6);
    EXPECT_DOUBLE_EQ(times.max(), 2.7e-3);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 2.7e-3);
}

TEST(FrameTimeHistogram, ExtremesStayInTheEndBucketsAndClearForgetsEverything) {
    FrameTimeHistogram times;
    EXPECT_EQ(times.Percentile(0.5), 0.0);
    times.Add(0.0);
    times.Add(-1.0); // a clock that stepped back counts as zero
    EXPECT_LE(times.Percentile(1.0), 1e-6);
    times.Add(1e6);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 1e6);
    times.Clear();
    EXPECT_EQ(times.count(), 0);
    EXPECT_EQ(times.max(), 0.0);
    EXPECT_EQ(times.Percentile(0.99), 0.0);
}

} // namespace
